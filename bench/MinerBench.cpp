#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Settings.h"
#include "engine/net/FakeWebClient.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UIDocument.h"
#include "engine/ui/ViewLibrary.h"
#include "src/data/DataManager.h"
#include "src/init/Scenes.h"
#include "src/ui/screens/miner/MinerScreen.h"
#include "src/utils/Utils.h"
#include "src/utils/UtilsPlayerPrefs.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

namespace Torvane::UI {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// The miner screen with its drawing steps in reach.
class BenchMinerScreen : public MinerScreen {
public:
    using CardListScreen::_cards;
    using MinerScreen::RenderCards;
};

// A card as the server sends it, without a picture to download.
Json CardRecord(int id, int slot, std::int64_t nextSettleAt) {
    return {{"card_id", 1 + id % 15},
            {"durability", 120},
            {"harvest", 12},
            {"id", id},
            {"image", nullptr},
            {"level", 1 + id % 5},
            {"next_settle_at", nextSettleAt},
            {"quality", 1 + id % 3},
            {"slot", slot}};
}

// The miner screen of a release build (log off) on a virtual clock, open over the home scene's
// services; the server never answers, so nothing but the benchmark draws into it.
class MinerScreenPlay {
public:
    MinerScreenPlay()
        : _directory(fs::temp_directory_path() / ("torvane-bench-miner-" + std::to_string(::getpid()))),
          _settings(fs::path(TORVANE_ASSETS_DIR) / "settings.json"),
          _device(_directory, _settings.GetString("version"), "en-US"),
          _preferences(_directory / "prefs.json"),
          _audio(TORVANE_ASSETS_DIR, std::make_unique<Engine::NullAudioBackend>()) {
        Engine::Log::SetEnabled(false);
        Data::DataManager::ResetForTests();
        Utils::UtilsPlayerPrefs::SetString("token", "bench");
        _web.SetResponder([](const Engine::WebRequest&) { return Engine::WebResponse::Reply(503, ""); });
        Init::Scenes::Register(_scenes);
        _scenes.RegisterScene("Miner", [this](Engine::Scene& scene) {
            const auto object = scene.CreateObject(std::string(MinerScreen::kScreenName));
            object->AddComponent<Engine::UI::UIDocument>(std::string(MinerScreen::kScreenName));
            _screen = object->AddComponent<BenchMinerScreen>();
        });
        _scenes.LoadScene("Miner");
        _loop.RunFrames(10);
    }
    ~MinerScreenPlay() {
        Data::DataManager::ResetForTests();
        Engine::Log::SetEnabled(true);
        fs::remove_all(_directory);
    }

    BenchMinerScreen& Screen() { return *_screen; }
    Engine::UI::Panel& Panel() { return *Engine::UI::UIDocument::PanelOf(_scenes.CurrentScene()); }

private:
    fs::path _directory;
    Engine::Loop _loop;
    Engine::Settings _settings;
    Engine::Device _device;
    Engine::PreferenceStore _preferences;
    Engine::FakeWebClient _web;
    Engine::UI::ViewLibrary _views;
    Engine::Audio _audio;
    Engine::SceneManager _scenes;
    std::shared_ptr<BenchMinerScreen> _screen;
};

// The miner screen's card list with N cards loaded: built, styled and laid out.
void BM_CardListRender(benchmark::State& state) {
    MinerScreenPlay play;
    const auto count = static_cast<int>(state.range(0));
    std::vector<Model::MinerCard> cards;
    for (int id = 1; id <= count; ++id) {
        cards.emplace_back(CardRecord(id, id % 4 == 0 ? 1 : 0, 0));
    }
    for (auto _ : state) {
        play.Screen()._cards = cards;
        play.Screen().RenderCards();
        play.Panel().Refresh();
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_CardListRender)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The six mounted slots drawn again, each with its settle countdown: built, styled and laid out.
void BM_MinerSlotsRedraw(benchmark::State& state) {
    MinerScreenPlay play;
    const auto now = Utils::Utils::GetTimestamp();
    Json slots = Json::array();
    for (int slot = 1; slot <= 6; ++slot) {
        slots.push_back(CardRecord(slot, slot, now + 600 * slot));
    }
    const Model::MinerSlot mounted(Json{{"harvest", 72}, {"slots", slots}});
    for (auto _ : state) {
        play.Screen().SetSlotsData(mounted);
        play.Panel().Refresh();
    }
}
BENCHMARK(BM_MinerSlotsRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Torvane::UI
