#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Settings.h"
#include "engine/scene/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SpriteLibrary.h"
#include "engine/sdl/SdlPictureDecoder.h"
#include "src/data/DataManager.h"
#include "src/game/Barrel.h"
#include "src/game/Bullet.h"
#include "src/game/GameController.h"
#include "src/game/Player.h"
#include "src/game/scene/GameScene.h"
#include "src/game/scene/GameTemplates.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

namespace Torvane::Game {
namespace {

namespace fs = std::filesystem;
using Engine::Random;

// Barrels roll in at one level's pace and never break, bullets cross the lane: the crowd stays
// the same from frame to frame. No new barrels come by themselves (a spawn rate of 0).
constexpr const char* kSteadyGameParam = R"({
    "difficultyLevelUpInterval": 10, "barrelSpawnSpeedBase": 0, "barrelSpawnSpeedIncr": 0,
    "barrelSpeedBase": 12, "barrelSpeedIncr": 0.6, "barrelHealthBase": 1000000000, "barrelHealthIncr": 0,
    "barrelCoinBase": 5, "barrelCoinIncrease": 1, "barrelTokenRate": 0, "barrelTokenParams": [],
    "barrelPropRate": 0, "barrelPropParams": []
})";

// Lanes of the crowd lie this far apart, sideways.
constexpr float kLaneSpacing = 30;

float LaneOffset(std::size_t index, int lanes) {
    return kLaneSpacing * static_cast<float>(static_cast<int>(index % static_cast<std::size_t>(lanes)));
}

// The game scene of a release build (log off) on a virtual clock, with the project's sprites.
class GameScenePlay {
public:
    GameScenePlay()
        : _directory(fs::temp_directory_path() / ("torvane-bench-game-" + std::to_string(::getpid()))),
          _settings(fs::path(TORVANE_ASSETS_DIR) / "settings.json"),
          _device(_directory, _settings.GetString("version"), "en-US"),
          _audio(TORVANE_ASSETS_DIR, std::make_unique<Engine::NullAudioBackend>()),
          _sprites(TORVANE_ASSETS_DIR) {
        Engine::Log::SetEnabled(false);
        Engine::Sdl::InstallPictureDecoder();
        Random::Seed(1);
        Data::DataManager::ResetForTests();
        Data::DataManager::Instance().SetAppConfig(Data::DataManager::Json{{"game-param", kSteadyGameParam}});
        GameScene::Register(_scenes);
        _scenes.LoadScene(GameScene::kName);
        _loop.RunFrames(10);
    }
    ~GameScenePlay() {
        Data::DataManager::ResetForTests();
        Engine::Log::SetEnabled(true);
        fs::remove_all(_directory);
    }

    // Brings the crowd back to `barrels` barrels and `bullets` bullets spread over `lanes` lanes
    // side by side, each as crowded as one game's: new barrels at the far end, new bullets at the
    // gun's end, anywhere across their lane (spread along it the first time).
    void TopUp(std::size_t barrels, std::size_t bullets, int lanes, bool spreadAlong) {
        Engine::Scene& scene = _scenes.CurrentScene();
        auto& controller = *scene.Find(GameController::kObjectName)->GetComponent<GameController>();
        for (std::size_t n = scene.FindObjectsWithTag(Barrel::kTag).size(); n < barrels; ++n) {
            const auto barrel = controller.SpawnBarrel({.Coin = 10});
            Engine::Vector3 position = barrel->GetTransform().Position();
            position.x += LaneOffset(n, lanes);
            position.z = spreadAlong ? Random::Range(20.0f, GameController::kSpawnZ) : GameController::kSpawnZ;
            barrel->GetTransform().SetPosition(position);
        }
        for (std::size_t n = scene.FindObjectsWithTag(Bullet::kTag).size(); n < bullets; ++n) {
            const float x =
                Random::Range(GameController::kSpawnMinX, GameController::kSpawnMaxX) + LaneOffset(n, lanes);
            const float z = spreadAlong ? Random::Range(5.0f, 175.0f) : 5.0f;
            _scenes.Instantiate(GameTemplates::BulletTemplate(1 + static_cast<int>(n % GameTemplates::kGunCount)),
                                {x, Player::kBulletHeight, z}, Engine::Quaternion::Identity());
        }
    }

    Engine::Loop& Loop() { return _loop; }

private:
    fs::path _directory;
    Engine::Loop _loop;
    Engine::Settings _settings;
    Engine::Device _device;
    Engine::Audio _audio;
    Engine::SpriteLibrary _sprites;
    Engine::SceneManager _scenes;
};

// One frame of the game scene (update, the physics steps it owes, late update; nothing drawn)
// with a normal game's crowd, about 30 barrels and 60 bullets in flight, per unit of the argument.
// Ten times the crowd fills ten lanes side by side: crammed into one lane every bullet would hit
// a barrel within a frame or two, which no game comes near.
void BM_GameFrame(benchmark::State& state) {
    GameScenePlay play;
    const auto lanes = static_cast<int>(state.range(0));
    const std::size_t barrels = 30 * static_cast<std::size_t>(lanes);
    const std::size_t bullets = 60 * static_cast<std::size_t>(lanes);
    play.TopUp(barrels, bullets, lanes, true);
    play.Loop().RunFrames(120);  // every object started, the crowd settled

    for (auto _ : state) {
        state.PauseTiming();
        play.TopUp(barrels, bullets, lanes, false);
        state.ResumeTiming();
        play.Loop().RunFrame();
    }
    state.counters["barrels"] = static_cast<double>(barrels);
    state.counters["bullets"] = static_cast<double>(bullets);
}
BENCHMARK(BM_GameFrame)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Torvane::Game
