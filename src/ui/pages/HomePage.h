#pragma once

#include "engine/core/Event.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Task.h"
#include "src/model/PlayerData.h"
#include "src/ui/OneAtATime.h"
#include "src/ui/pages/Page.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Torvane::UI {

// The hub of the client, the page of "HomeScene": the player's coins, diamonds and energy and the
// two skills with their next price, all from the server's player record and redrawn whenever that
// record changes. It starts games while there is energy, sells energy for a watched video, levels
// the skills up, opens every other screen as an overlay, takes part in the tutorial and looks for a
// new client version every hour.
class HomePage : public Page {
public:
    static constexpr std::string_view kSceneName = "HomeScene";
    static constexpr std::string_view kViewKey = "HomePage";
    static constexpr std::string_view kMusic = "home-bg";
    static constexpr std::string_view kPlaySound = "play";
    static constexpr std::string_view kIconSound = "icon";
    static constexpr std::string_view kButtonSound = "btn-ok";
    // The platform on which review mode never applies.
    static constexpr std::string_view kIosPlatform = "iphoneplayer";
    static constexpr double kVersionCheckSeconds = 3600;
    // The tutorial's next stage shows this long after the player's data has loaded.
    static constexpr double kTutorialDelaySeconds = 0.5;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Task<void> StartUp();
    void RegisterButtons();
    // A client version under review hides the token features.
    bool InReviewMode() const;
    void RegisterTutorialStages();
    // Player and account side by side; the player record redraws the page as it arrives. Once both
    // have, the tutorial shows its next stage.
    Engine::Task<void> LoadPlayerData();
    void Redraw(const Model::PlayerData& player);
    void DrawSkill(std::string_view panelName, std::int32_t level, std::int32_t nextFee);

    void StartGame();
    Engine::Task<void> EnterGame();
    void OfferEnergyVideo(const std::string& text);
    void WatchEnergyVideo();
    Engine::Task<void> ClaimEnergy(std::string adId);
    // Runs one of the level-ups below unless one is on its way.
    void LevelUp(Engine::Task<void> (HomePage::*levelUp)());
    // The damage level-up waits for the new record before it says so, the rate level-up does not.
    Engine::Task<void> LevelUpDamage();
    Engine::Task<void> LevelUpRate();
    void OpenScreen(const std::string& name);
    Engine::Task<void> CheckVersion();

    Engine::Subscription _playerData;
    Engine::Subscription _soundOff;
    // The reload at the next energy point; each redraw replaces it.
    Engine::Timer _energyReload;
    // A game start and a level-up each spend: a tap while one is on its way is dropped.
    OneAtATime _gameStart;
    OneAtATime _levelUp;
};

}  // namespace Torvane::UI
