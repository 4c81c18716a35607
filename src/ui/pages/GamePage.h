#pragma once

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "src/game/TokenTotals.h"
#include "src/ui/pages/Page.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Torvane::UI {

// The heads-up display and the end of a game in "GameScene": the coins and supported token
// amounts collected so far, the pause menu, and, when the game controller announces the end, the
// settlement with the server, the settlement dialog and the way home, optionally after a video
// that claims diamonds for the same game.
class GamePage : public Page {
public:
    static constexpr std::string_view kViewKey = "GamePage";
    static constexpr std::string_view kMusic = "game-bg";

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Task<void> PlayMusic();
    void ShowTotals(std::int32_t coin, const Game::TokenTotals& tokens);
    // Stops the game's time while the menu is open; "Quit Game" leaves without a settlement.
    void Pause();
    Engine::Task<void> Settle(std::int32_t coin, Game::TokenTotals tokens);
    // The "diamond_videos_left" of the settlement reply's data: 0 when absent.
    static std::int64_t DiamondVideosLeft(const nlohmann::ordered_json& settled);
    void WatchDiamondVideo();
    Engine::Task<void> ClaimDiamonds(std::string adId);
    static void GoHome();

    // The tokens whose totals the page shows, in the configured order.
    std::vector<std::string> _supportTokens;
    Engine::Subscription _gameOver;
    Engine::Subscription _reward;
    Engine::Subscription _soundOff;
    // The settlement's watch button stays while its video plays: a second tap would find no video
    // ready and tell of a failure under the playing one, whose OK left before its reward.
    bool _watchingVideo = false;
};

}  // namespace Torvane::UI
