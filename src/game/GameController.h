#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "engine/scene/AudioSource.h"
#include "engine/scene/Component.h"
#include "src/game/TokenTotals.h"
#include "src/model/BarrelReward.h"
#include "src/model/GameParam.h"
#include "src/model/PropType.h"
#include "src/model/RandomSource.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Torvane::Game {

class Barrel;

// Runs one game: spawns barrels at a rate that rises with the difficulty level, raises the level
// with time, collects what broken barrels pay (coins, token amounts, power-ups) and announces the
// running totals and the end of the game, one second after the player's death.
//
// The game runs on after its end, behind the settlement: barrels keep coming until the scene is
// unloaded. Everything it waits for runs on scaled time, so a paused game (time scale 0) spawns,
// moves and levels nothing.
class GameController : public Engine::Component {
public:
    static constexpr std::string_view kObjectName = "GameController";
    static constexpr std::string_view kCanvasName = "Canvas";
    static constexpr std::string_view kBarrelBreakSound = "barrel-broken";
    static constexpr std::string_view kBarrelHitSound = "barrel-hit";
    static constexpr std::string_view kCoinSound = "coin";
    // Barrels start at the far end of the lane, anywhere across it.
    static constexpr float kSpawnMinX = -13;
    static constexpr float kSpawnMaxX = 10;
    static constexpr float kSpawnY = 3.85f;
    static constexpr float kSpawnZ = 180;
    static constexpr float kOutOfCameraZ = 10;
    // One factor from this range scales a barrel's health and coins alike.
    static constexpr float kMinPayoutFactor = 0.5f;
    static constexpr float kMaxPayoutFactor = 1.5f;
    // Fly coins per payout, both ends included.
    static constexpr std::int64_t kMinFlyCoins = 3;
    static constexpr std::int64_t kMaxFlyCoins = 9;
    static constexpr double kGameOverDelaySeconds = 1;
    // A level-up interval is counted in seconds of this many rendered frames.
    static constexpr std::int64_t kFramesPerSecond = 60;

    // Coin barrel, prop barrel, token barrel.
    std::array<std::string, 3> barrelTemplates;
    std::string flyCoinTemplate;

    // Both pass the controller's own totals; listeners read them and leave them as they are.
    Engine::Event<std::int32_t, const TokenTotals&> OnGameOver;
    Engine::Event<std::int32_t, const TokenTotals&> OnReward;

    // Announces the end of the game; the player's death schedules it.
    void GameOver();
    // Spawns a barrel of `reward` at the current level, as the spawn loop does with a drawn one.
    // Throws std::logic_error before the game has its parameters.
    std::shared_ptr<Barrel> SpawnBarrel(const Model::BarrelReward& reward);

    std::int32_t Difficulty() const { return _difficulty; }
    std::int32_t Coin() const { return _coin; }
    const TokenTotals& Tokens() const { return _tokens; }

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    struct SpawnedBarrel {
        std::weak_ptr<Engine::GameObject> object;
        Engine::Subscription reward;
    };

    Engine::Task<void> LoadSoundsAndSpawn();
    void OnBarrelReward(std::int32_t coin, const std::string& symbol, float token, Model::PropType prop,
                        std::int64_t propDuration);
    void ShowFlyCoins(const std::string& symbol);
    void BreakBarrelsByBomb();
    void GiveToPlayer(Model::PropType prop, std::int64_t duration);

    std::int32_t _difficulty = 1;
    std::int32_t _coin = 0;
    TokenTotals _tokens;
    std::optional<Model::GameParam> _gameParam;
    Model::RandomSource _random;
    std::shared_ptr<Engine::AudioSource> _audioSource;
    std::shared_ptr<const Engine::AudioClip> _barrelBreakSound;
    std::shared_ptr<const Engine::AudioClip> _barrelHitSound;
    std::shared_ptr<const Engine::AudioClip> _coinSound;
    Engine::Subscription _playerDead;
    std::vector<SpawnedBarrel> _barrels;
    // The last frame the level rule has looked at.
    std::int64_t _levelCheckedFrame = 0;
};

}  // namespace Torvane::Game
