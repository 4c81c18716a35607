#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Settings.h"
#include "engine/scene/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SpriteLibrary.h"
#include "engine/sdl/SdlPictureDecoder.h"
#include "engine/sdl/render/Frame.h"
#include "engine/sdl/render/Renderer.h"
#include "engine/ui/StyleParser.h"
#include "engine/ui/UIDocument.h"
#include "engine/ui/ViewLibrary.h"
#include "src/data/DataManager.h"
#include "src/game/Barrel.h"
#include "src/game/GameController.h"
#include "src/game/Player.h"
#include "src/game/scene/GameScene.h"
#include "src/game/scene/GameTemplates.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Torvane::Engine::Sdl {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// The home page's load: a full-screen background, the player's bar with avatar and balances, the
// energy bar, the two skills, eight feature buttons with icons and names, and the play button.
constexpr std::string_view kHomeSheet = R"(
.home { width: 100%; height: 100%; background-image: resource("bg-home"); padding: 40px; }
.top-bar { flex-direction: row; align-items: center; height: 160px; }
.avatar { width: 128px; height: 128px; border-radius: 64px; background-image: resource("avatar-3");
          border-width: 6px; border-color: #ffffff; }
.name { font-size: 40px; color: #ffffff; margin-left: 24px; flex-grow: 1; }
.balances { flex-direction: row; margin-top: 24px; }
.balance { flex-direction: row; align-items: center; flex-grow: 1; height: 88px; margin-right: 16px;
           padding: 8px 16px; background-color: rgba(0, 0, 0, 0.45); border-radius: 44px; }
.balance-icon { width: 64px; height: 64px; }
.balance-value { font-size: 36px; color: #ffffff; margin-left: 12px; }
.energy { height: 56px; margin-top: 32px; background-color: #333333; border-radius: 28px; }
.energy-fill { width: 70%; height: 100%; background-color: #40c040; border-radius: 28px; }
.skills { flex-direction: row; margin-top: 32px; }
.skill { flex-grow: 1; flex-direction: row; align-items: center; height: 140px; margin-right: 16px;
         padding: 16px; background-image: resource("panel"); }
.skill-icon { width: 96px; height: 96px; }
.skill-text { font-size: 34px; color: #ffffff; margin-left: 16px; }
.features { flex-direction: row; flex-grow: 1; justify-content: space-between; margin-top: 48px; }
.feature-column { width: 220px; justify-content: space-around; }
.feature { height: 220px; align-items: center; }
.feature-icon { width: 160px; height: 160px; }
.feature-name { font-size: 32px; color: #ffffff; text-align: center; }
.play { height: 200px; background-image: resource("button-primary"); font-size: 80px; color: #ffffff;
        text-align: center; margin-bottom: 40px; }
)";

std::string HomeView() {
    std::ostringstream view;
    view << "<View><Element class=\"home\">"
         << "<Element class=\"top-bar\"><Element class=\"avatar\"/><Label class=\"name\" text=\"Rita Bergström\"/>"
         << "</Element><Element class=\"balances\">";
    for (const char* token : {"coin", "diamond", "ticket"}) {
        view << "<Element class=\"balance\"><Image class=\"balance-icon\" sprite=\"icon-token-" << token
             << "\"/><Label class=\"balance-value\" text=\"12 345.67\"/></Element>";
    }
    view << "</Element><Element class=\"energy\"><Element class=\"energy-fill\"/></Element><Element class=\"skills\">";
    for (const char* skill : {"damage", "rate"}) {
        view << "<Element class=\"skill\"><Image class=\"skill-icon\" sprite=\"icon-" << skill
             << "\"/><Label class=\"skill-text\" text=\"Level 12\"/></Element>";
    }
    view << "</Element><Element class=\"features\">";
    const char* features[] = {"luck", "shop", "invite", "mining", "task", "mission", "wallet", "mine"};
    for (int column = 0; column < 2; ++column) {
        view << "<Element class=\"feature-column\">";
        for (int row = 0; row < 4; ++row) {
            const char* feature = features[column * 4 + row];
            view << "<Element class=\"feature\"><Image class=\"feature-icon\" sprite=\"feature-" << feature
                 << "\"/><Label class=\"feature-name\" text=\"" << feature << "\"/></Element>";
        }
        view << "</Element>";
    }
    view << "</Element><Button class=\"play\" text=\"PLAY\"/></Element></View>";
    return view.str();
}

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

// A release build's services (log off) on a virtual clock with the project's assets, a screen of
// 540 × 960 (the window's default) and the renderer.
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
        Log::SetEnabled(true);
        std::filesystem::remove_all(directory);
    }

    std::filesystem::path directory;
    Loop loop{std::make_unique<VirtualClock>()};
    Settings settings{std::filesystem::path(TORVANE_ASSETS_DIR) / "settings.json"};
    Device device{directory, "1.0", "en-US"};
    Audio audio{TORVANE_ASSETS_DIR, std::make_unique<NullAudioBackend>()};
    SpriteLibrary sprites{TORVANE_ASSETS_DIR};
    SceneManager scenes;
    UI::ViewLibrary views{std::filesystem::path(TORVANE_ASSETS_DIR) / "ui"};
    Renderer renderer{TORVANE_ASSETS_DIR, loop};
    Frame frame{kWidth, kHeight};
};

// One frame of the home page at 540 × 960: a page of the home page's make-up until the home scene
// is built.
void BM_RenderHome(benchmark::State& state) {
    RenderFixture fixture;
    const auto sheet = UI::StyleParser::ParseSheet(kHomeSheet, "home.css");
    const auto view = UI::ViewLibrary::ParseView(HomeView(), "BenchHome", "BenchHome.xml", nullptr);
    fixture.scenes.RegisterScene("BenchHome", [&](Scene& scene) {
        auto page = scene.CreateObject("UIDocument")->AddComponent<UI::UIDocument>(view);
        page->Root().AddStyleSheet(sheet);
    });
    fixture.scenes.LoadScene("BenchHome");
    fixture.loop.RunFrames(3);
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
    Game::GameScene::Register(fixture.scenes);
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
