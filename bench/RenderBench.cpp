#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Settings.h"
#include "engine/net/FakeWebClient.h"
#include "engine/scene/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SpriteLibrary.h"
#include "engine/sdl/SdlPictureDecoder.h"
#include "engine/sdl/render/Frame.h"
#include "engine/sdl/render/Renderer.h"
#include "engine/ui/ViewLibrary.h"
#include "platform/AssetStringTables.h"
#include "src/data/DataManager.h"
#include "src/game/Barrel.h"
#include "src/game/GameController.h"
#include "src/game/Player.h"
#include "src/game/scene/GameScene.h"
#include "src/game/scene/GameTemplates.h"
#include "src/init/Scenes.h"
#include "src/model/RandomSource.h"
#include "src/ui/pages/HomePage.h"
#include "src/utils/UtilsHttpClient.h"
#include "src/utils/UtilsPlayerPrefs.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Torvane::Engine::Sdl {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// Barrels roll in at one level's pace and only break when told to; no new ones come by themselves.
constexpr const char* kSteadyGameParam = R"({
    "difficultyLevelUpInterval": 0, "barrelSpawnSpeedBase": 0, "barrelSpawnSpeedIncr": 0,
    "barrelSpeedBase": 12, "barrelSpeedIncr": 0.6, "barrelHealthBase": 300, "barrelHealthIncr": 0,
    "barrelCoinBase": 5, "barrelCoinIncrease": 1, "barrelTokenRate": 0, "barrelTokenParams": [],
    "barrelPropRate": 0, "barrelPropParams": []
})";

// The game scene with a normal game's crowd per unit of `load`, spread along the lane: 30 barrels
// (a third with a token icon), 60 bullets, and a barrel just broken into smoke with its coins
// bursting out on the canvas (barrels break about once a second; smoke and coins last about that).
void FillLane(SceneManager& scenes, Loop& loop, int load) {
    Scene& scene = scenes.CurrentScene();
    auto& controller = *scene.Find(Game::GameController::kObjectName)->GetComponent<Game::GameController>();
    std::vector<std::shared_ptr<Game::Barrel>> barrels;
    for (int i = 0; i < 30 * load; ++i) {
        Model::BarrelReward reward{.Coin = 10};
        if (i % 3 == 0) {
            reward.Symbol = "usdt";
            reward.Balance = 0.1f;
        }
        barrels.push_back(controller.SpawnBarrel(reward));
        Vector3 position = barrels.back()->GetTransform().Position();
        position.z = Random::Range(20.0f, Game::GameController::kSpawnZ);
        barrels.back()->GetTransform().SetPosition(position);
    }
    for (int i = 0; i < 60 * load; ++i) {
        scenes.Instantiate(Game::GameTemplates::BulletTemplate(1),
                           {Random::Range(Game::GameController::kSpawnMinX, Game::GameController::kSpawnMaxX),
                            Game::Player::kBulletHeight, Random::Range(5.0f, 175.0f)},
                           Quaternion::Identity());
    }
    loop.RunFrames(10);  // every object started, the icons loaded
    for (int i = 0; i < load; ++i) {
        barrels[static_cast<std::size_t>(i)]->Break();
    }
    loop.RunFrames(6);  // the smoke and the coins on their way
}

// A release build's client (log off) on a virtual clock with the project's assets, a screen of
// 540 × 960 (the window's default) and the renderer, its random draws seeded so that every run
// draws the same frame.
struct RenderFixture {
    RenderFixture()
        : directory(std::filesystem::temp_directory_path() / ("torvane-bench-render-" + std::to_string(::getpid()))) {
        Log::SetEnabled(false);
        InstallPictureDecoder();
        device.SetScreenSize(kWidth, kHeight);
        Random::Seed(1);
        Data::DataManager::ResetForTests();
    }
    ~RenderFixture() {
        Data::DataManager::ResetForTests();

        std::filesystem::remove_all(directory);
    }

    std::filesystem::path directory;
    Model::RandomSource::ScopedSeedSource seeds{[next = std::uint64_t{1}]() mutable { return next++; }};
    Loop loop{std::make_unique<VirtualClock>()};
    Settings settings{std::filesystem::path(TORVANE_ASSETS_DIR) / "settings.json"};
    Device device{directory, "1.0", "en-US"};
    PreferenceStore preferences{directory / "prefs.json"};
    // The server never answers unless a benchmark gives it a responder.
    FakeWebClient web;
    Audio audio{TORVANE_ASSETS_DIR, std::make_unique<NullAudioBackend>()};
    SpriteLibrary sprites{TORVANE_ASSETS_DIR};
    SceneManager scenes;
    UI::ViewLibrary views{std::filesystem::path(TORVANE_ASSETS_DIR) / "ui"};
    // The shipped screen texts, in English.
    Platform::AssetStringTables strings{std::filesystem::path(TORVANE_ASSETS_DIR) / "strings"};
    Renderer renderer{TORVANE_ASSETS_DIR, loop};
    Frame frame{kWidth, kHeight};
};

// The server's side of the home page: a player part way into the game, and an account.
WebResponse AnswerHomePage(const WebRequest& request) {
    using Json = nlohmann::ordered_json;
    Json data = Json::object();
    if (request.url.ends_with("/api/v1/game/player_info")) {
        data = {{"id", 7},
                {"asset",
                 {{"ticket", 0},
                  {"diamonds", 12840},
                  {"energy", 7},
                  {"energy_settle_at", 0},
                  {"energy_next_at", 0},
                  {"energy_max", 10},
                  {"fish_highest_score", 0}}},
                {"attr", {{"chest", 0}, {"damage", 4}, {"rate", 3}, {"token", 0}}},
                {"equip", {{"equip_id", 3}, {"equipments", Json::array()}, {"is_chest", 0}}},
                {"skill", {{"damage", 4}, {"damage_next_fee", 40}, {"rate", 3}, {"rate_next_fee", 30}}},
                {"notices", Json::array()}};
    } else if (request.url.ends_with("/api/v1/user/info")) {
        data = {{"user", {{"id", 7}, {"nickname", "Rowan"}, {"avatar", ""}}},
                {"user_assets", {{"ticket", 0}, {"diamonds", 12840}, {"energy", 7}}},
                {"invite_code", "RW7K2Q"},
                {"address_map", Json::object()}};
    }
    const Json reply = {{"error", 0}, {"message", ""}, {"data", {{"enc", Utils::UtilsHttpClient::EncodeStr(data)}}}};
    return WebResponse::Reply(200, reply.dump());
}

// One frame of the home page at 540 × 960 as the player sees it, filled with the server's records.
void BM_RenderHome(benchmark::State& state) {
    RenderFixture fixture;
    Utils::UtilsPlayerPrefs::SetString("token", "a stored login");
    fixture.settings.Set("dev_origin", "https://127.0.0.1:9");  // never reached: the web client is a fake
    fixture.web.SetResponder(AnswerHomePage);
    Init::Scenes::Register(fixture.scenes);
    fixture.scenes.LoadScene(Torvane::UI::HomePage::kSceneName);
    fixture.loop.RunFrames(10);
    const auto& data = Data::DataManager::Instance();
    if (!data.PlayerData.Get() || !data.UserData.Get()) {
        state.SkipWithError("the home page did not load its records");
        return;
    }
    fixture.renderer.Render(fixture.frame);
    for (auto _ : state) {
        fixture.renderer.Render(fixture.frame);
        benchmark::DoNotOptimize(fixture.frame.Data());
    }
}
BENCHMARK(BM_RenderHome)->Unit(benchmark::kMillisecond);

// One frame of the game scene at 540 × 960 with a normal game's crowd times the argument.
void BM_RenderGame(benchmark::State& state) {
    RenderFixture fixture;
    Data::DataManager::Instance().SetAppConfig(Data::DataManager::Json{{"game-param", kSteadyGameParam}});
    Init::Scenes::Register(fixture.scenes);
    fixture.scenes.LoadScene(Game::GameScene::kName);
    fixture.loop.RunFrames(10);
    FillLane(fixture.scenes, fixture.loop, static_cast<int>(state.range(0)));
    fixture.renderer.Render(fixture.frame);
    for (auto _ : state) {
        fixture.renderer.Render(fixture.frame);
        benchmark::DoNotOptimize(fixture.frame.Data());
    }
}
BENCHMARK(BM_RenderGame)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Torvane::Engine::Sdl
