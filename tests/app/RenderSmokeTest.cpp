/*
 * Loads the scenes of a table one by one, lets each run for a while and checks the picture taken
 * of it. Each table entry carries a prepare step that registers the scene and sets up any stored
 * data it needs. One parameterised test then loads the scene, runs the loop, takes a screenshot
 * through the driver and decodes the file again. The picture must not be mostly one colour, no
 * text may still show its key, and the listed boxes must carry their style's background. Some
 * prepare steps write to the process-wide DataManager, so the fixture resets it before and after
 * each test.
 */
#include "app/driver/Driver.h"
#include "app/driver/DriverCommand.h"
#include "app/driver/ElementFinder.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Device.h"
#include "engine/core/FileBytes.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Settings.h"
#include "engine/net/FakeWebClient.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SpriteLibrary.h"
#include "engine/sdl/SdlPictureDecoder.h"
#include "engine/sdl/render/Renderer.h"
#include "engine/ui/UIDocument.h"
#include "engine/ui/ViewLibrary.h"
#include "platform/AssetStringTables.h"
#include "src/data/DataManager.h"
#include "src/init/Scenes.h"
#include "src/localization/LocalizedViews.h"
#include "src/model/MinerCard.h"
#include "src/ui/screens/miner/CardOpenScreen.h"
#include "src/ui/screens/miner/CardSelectScreen.h"
#include "src/ui/screens/miner/LuckBoxScreen.h"
#include "src/ui/screens/miner/MinerRankScreen.h"
#include "src/ui/screens/miner/MinerScreen.h"
#include "src/ui/screens/miner/SynthesisScreen.h"
#include "src/ui/screens/mission/MissionScreen.h"
#include "src/ui/screens/profile/MineScreen.h"
#include "src/ui/screens/team/InviteScreen.h"
#include "src/ui/screens/team/TeamRankScreen.h"
#include "src/ui/screens/wallet/ExchangeScreen.h"
#include "src/ui/screens/wallet/MinerPayScreen.h"
#include "src/ui/screens/wallet/WalletScreen.h"
#include "src/ui/screens/wallet/WithdrawLogScreen.h"
#include "src/ui/screens/wallet/WithdrawScreen.h"
#include "src/utils/UtilsPlayerPrefs.h"
#include "tests/app/ServedSmokeScenes.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>

namespace Torvane::App::Driver {
namespace {

using namespace Engine;
using Sdl::Pixel;
using Sdl::Pixels::Pack;

const std::filesystem::path kAssets = TORVANE_ASSETS_DIR;
// The fixture views lie outside the assets folder, so the path climbs out of it; moving either
// folder breaks this path.
const std::filesystem::path kFixtureViews = kAssets / "../tests/engine/sdl/fixtures/ui";

// Barrels come quickly and break after a few shots, so a few seconds show the whole game.
constexpr const char* kLivelyGameParam = R"({
    "difficultyLevelUpInterval": 0, "barrelSpawnSpeedBase": 2, "barrelSpawnSpeedIncr": 0,
    "barrelSpeedBase": 25, "barrelSpeedIncr": 0, "barrelHealthBase": 6, "barrelHealthIncr": 0,
    "barrelCoinBase": 5, "barrelCoinIncrease": 1, "barrelTokenRate": 0.3,
    "barrelTokenParams": [{"symbol": "usdt", "balance": 0.5, "balanceIncr": 0, "weight": 1}],
    "barrelPropRate": 0, "barrelPropParams": []
})";

// A named element whose rectangle must carry the background colour its style sheet gives it,
// laid over `under` where that colour is translucent, on at least `share` of its pixels (text,
// icons and round corners take the rest).
struct Box {
    // In the driver's form: the scene object's name, a slash, then the element, as in
    // "UIDocument/Header". The same text goes to the "dump" command.
    std::string selector;
    // Matters only for a translucent background; an opaque one hides it. The pause button lies
    // over the sky, so its entry gives the sky colour instead of the renderer's background.
    Pixel under;
    // A fraction from 0 to 1, compared with >=. At 1.0 each pixel inside the inset rectangle has
    // to match, since matching / total reaches 1 only when the two counts are equal.
    double share;
};

// One scene to draw: its name, the folder of the views it shows, what it needs before it loads,
// how long it runs before the picture, and the boxes to check in it.
struct SmokeScene {
    // Passed to LoadScene, so `prepare` has to register a scene under exactly this name. It also
    // names the screenshot file and the test case.
    std::string name;
    std::filesystem::path views;
    // Runs inside the test, after the fixture is built and before LoadScene. It may therefore use
    // the engine services the fixture holds, which do not exist yet while the table is being
    // built.
    std::function<void(SceneManager&)> prepare;
    double seconds;
    // May be empty; the scene then still gets the checks for a blank picture and for untranslated
    // texts.
    std::vector<Box> boxes;
};

// googletest prints a failing test's parameter with this operator; without it the struct would be
// shown as raw bytes.
std::ostream& operator<<(std::ostream& out, const SmokeScene& scene) { return out << scene.name; }

// A scene that shows one overlay screen of the class T, opened as the home page opens it, over the
// client's scenes: `input` gives it what its opener would, and it runs `seconds` before the picture.
template <class T>
SmokeScene ScreenScene(const std::string& screen, std::function<void(T&)> input = {}, double seconds = 1) {
    // Both lambdas take `screen` and `input` by copy, because they run long after this function
    // has returned: the outer one when the test prepares, the inner one when the scene is built.
    return {screen,
            kAssets / "ui",
            [screen, input](SceneManager& manager) {
                Init::Scenes::Register(manager);
                manager.RegisterScene(screen, [screen, input](Scene& scene) {
                    // The object takes the screen's name, which is why box selectors for these
                    // scenes begin with it, as in "MineScreen/LogoutButton".
                    const auto object = scene.CreateObject(screen);
                    Localization::AddDocument(*object, screen);
                    const auto opened = object->AddComponent<T>();
                    // An empty std::function throws when called, and most screens are listed
                    // without an input. When there is one, it runs right after the component is
                    // added, while the scene is still being built.
                    if (input) {
                        input(*opened);
                    }
                });
            },
            seconds,
            {}};
}

// The card_id follows the quality, while id stays 1 for each card made here: SmokeCard(3, 2) and
// SmokeCard(1, 1) differ in card_id, quality and level but share their id.
Model::MinerCard SmokeCard(int quality, int level) {
    return Model::MinerCard(nlohmann::ordered_json{{"card_id", quality},
                                                   {"durability", 240},
                                                   {"harvest", 21},
                                                   {"id", 1},
                                                   {"image", nullptr},
                                                   {"level", level},
                                                   {"next_settle_at", 0},
                                                   {"quality", quality},
                                                   {"slot", 0}});
}

// The account the profile shows, held as the home page would have left it.
void HoldSmokeAccount(Torvane::UI::MineScreen&) {
    using Json = nlohmann::ordered_json;
    // The screen parameter goes unused; it is there so that the function fits the `input` of
    // ScreenScene. The data goes into the singleton instead, where it would outlast the test if
    // the fixture did not reset it.
    auto& data = Data::DataManager::Instance();
    data.UserData.Set(std::make_shared<const Model::UserData>(
        Json{{"user", {{"avatar", ""}, {"nickname", "Captain Barrelbreaker"}, {"id", 1048576}}},
             {"user_assets", {{"ticket", 0}, {"diamonds", 0}, {"energy", 0}}},
             {"invite_code", "CAPTAIN1"},
             {"address_map", Json::object()}}));
    // Carries the same id as the user record, 1048576. The two records differ in their assets: the
    // user record has 0 tickets and 0 diamonds, this one 1234567 and 98765.
    data.PlayerData.Set(std::make_shared<const Model::PlayerData>(
        Json{{"id", 1048576},
             {"asset",
              {{"ticket", 1234567},
               {"diamonds", 98765},
               {"energy", 10},
               {"energy_settle_at", 0},
               {"energy_next_at", 0},
               {"energy_max", 10},
               {"fish_highest_score", 0}}},
             {"attr", {{"chest", 0}, {"damage", 1}, {"rate", 1}, {"token", 0}}},
             {"equip", {{"equip_id", 1}, {"equipments", Json::array()}, {"is_chest", 0}}},
             {"skill", {{"damage", 1}, {"damage_next_fee", 10}, {"rate", 1}, {"rate_next_fee", 10}}},
             {"notices", Json::array()}}));
    // Four tokens that differ only in their symbols. Each has a balance of 1 against a
    // withdraw_limit of 10, so none reaches its limit.
    Json tokens = Json::array();
    for (const char* symbol : {"usdt", "weth", "wbtc", "matic"}) {
        tokens.push_back({{"symbol", symbol},
                          {"balance", 1},
                          {"withdraw_limit", 10},
                          {"withdraw_symbol", symbol},
                          {"scale", 2},
                          {"network", "TRC20"},
                          {"ticket_exchange_price", 1},
                          {"pledge_ticket_earning", 0},
                          {"networks", Json::array()}});
    }
    data.WalletInfo.Set(
        std::make_shared<const Model::PlayerWalletInfo>(Json{{"token_list", tokens}, {"withdraw_times", 0}}));
}

// Built on the first call and kept, so the reference stays valid for the whole run. Building it
// only stores the prepare steps; none of them runs here.
const std::vector<SmokeScene>& SmokeScenes() {
    static const std::vector<SmokeScene> scenes = {
        {"RenderPage",
         kFixtureViews,
         [](SceneManager& manager) {
             // The two fixture documents are the whole scene; the game's own scenes are not
             // registered, as their views are not in the fixture folder.
             manager.RegisterScene("RenderPage", [](Scene& scene) {
                 scene.CreateObject("UIDocument")->AddComponent<Engine::UI::UIDocument>("RenderPage");
                 scene.CreateObject("Overlay")->AddComponent<Engine::UI::UIDocument>("RenderOverlay");
             });
         },
         0.5,
         {{"UIDocument/Header", Sdl::Renderer::kBackgroundColour, 0.8},
          {"UIDocument/RowA", Sdl::Renderer::kBackgroundColour, 1.0},
          {"UIDocument/PlayButton", Sdl::Renderer::kBackgroundColour, 0.7},
          {"Overlay/Cover", Sdl::Renderer::kBackgroundColour, 1.0}}},
        {"LoginScene", kAssets / "ui", Init::Scenes::Register, 1, {}},
        {"HomeScene",
         kAssets / "ui",
         [](SceneManager& manager) {
             // Stored before the scene loads, so the home page starts with a token present. The
             // text itself is arbitrary.
             Utils::UtilsPlayerPrefs::SetString("token", "a stored login");
             Init::Scenes::Register(manager);
         },
         1,
         {{"UIDocument/DamageSkill/DiamondValue", Sdl::Renderer::kBackgroundColour, 0.5}}},
        {"GameScene",
         kAssets / "ui",
         [](SceneManager& manager) {
             // The value of "game-param" is itself JSON text, held as a string and not as a nested
             // object. It has to be in place before the game scene loads.
             Data::DataManager::Instance().SetAppConfig(Data::DataManager::Json{{"game-param", kLivelyGameParam}});
             Init::Scenes::Register(manager);
         },
         4,
         {{"UIDocument/pauseButton", Sdl::ScenePainter::kSkyColour, 0.5}}},
        ScreenScene<Torvane::UI::MinerScreen>("MiningScreen"),
        ScreenScene<Torvane::UI::CardSelectScreen>("CardSelectScreen"),
        ScreenScene<Torvane::UI::MinerRankScreen>("MinerRankScreen"),
        ScreenScene<Torvane::UI::LuckBoxScreen>("LuckBoxScreen"),
        // Two cards drawn: the first has grown into view.
        ScreenScene<Torvane::UI::CardOpenScreen>(
            "CardOpenScreen",
            [](Torvane::UI::CardOpenScreen& screen) {
                // The cards are handed over while the scene is built, so the 1.5 seconds that
                // follow are all available for showing them.
                screen.InitData({SmokeCard(3, 2), SmokeCard(1, 1)}, true);
            },
            1.5),
        ScreenScene<Torvane::UI::SynthesisScreen>("SynthesisScreen"),
        ScreenScene<Torvane::UI::WalletScreen>("WalletScreen"),
        // Opened for the token tapped in the wallet.
        ScreenScene<Torvane::UI::WithdrawScreen>("WithdrawScreen",
                                                 [](Torvane::UI::WithdrawScreen& screen) {
                                                     // The balance of 12.5 lies above the withdraw_limit
                                                     // of 1, unlike the tokens of the profile account,
                                                     // which stay below theirs.
                                                     screen.Token = Model::TokenInfo(nlohmann::ordered_json{
                                                         {"symbol", "usdt"},
                                                         {"balance", 12.5},
                                                         {"withdraw_limit", 1},
                                                         {"withdraw_symbol", "usdt"},
                                                         {"scale", 4},
                                                         {"network", "TRC20"},
                                                         {"ticket_exchange_price", 100},
                                                         {"pledge_ticket_earning", 0},
                                                         {"networks", nlohmann::ordered_json::array()}});
                                                 }),
        ScreenScene<Torvane::UI::WithdrawLogScreen>("WithdrawLogScreen"),
        ScreenScene<Torvane::UI::ExchangeScreen>("ExchangeScreen"),
        ScreenScene<Torvane::UI::MinerPayScreen>("MinerPayScreen"),
        ScreenScene<Torvane::UI::InviteScreen>("InviteScreen"),
        ScreenScene<Torvane::UI::TeamRankScreen>("TeamRankScreen"),
        ScreenScene<Torvane::UI::MissionScreen>("MissionScreen"),
        {"MineScreen",
         kAssets / "ui",
         ScreenScene<Torvane::UI::MineScreen>("MineScreen", HoldSmokeAccount).prepare,
         1,
         {{"MineScreen/LogoutButton", Sdl::Renderer::kBackgroundColour, 0.4}}},
        {"ShopScreen",
         kAssets / "ui",
         PrepareShopScene,
         1,
         {{"ShopScreen/group-container[2]/UsingEl", Sdl::Renderer::kBackgroundColour, 0.4}}},
        {"TaskScreen",
         kAssets / "ui",
         PrepareTaskScene,
         1,
         {{"TaskScreen/TaskList[3]/taskButton", Sdl::Renderer::kBackgroundColour, 0.5}}},
    };
    return scenes;
}

// The share of the pixels inside the rectangle within a few steps of `colour`.
double ShareOf(const Picture& picture, const Rect& rect, Pixel colour) {
    int matching = 0;
    int total = 0;
    for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y) {
        for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x) {
            const std::uint8_t* p = picture.Pixel(x, y);
            // The channels are unsigned, so they are turned into int before subtracting; 3 - 5
            // would otherwise wrap to a huge number instead of giving a distance of 2. A
            // difference of up to 4 counts as equal, which absorbs rounding in the blending.
            const auto near = [](std::uint32_t a, std::uint32_t b) { return std::abs(int(a) - int(b)) <= 4; };
            matching += near(p[0], Sdl::Pixels::Red(colour)) && near(p[1], Sdl::Pixels::Green(colour)) &&
                                near(p[2], Sdl::Pixels::Blue(colour))
                            ? 1
                            : 0;
            ++total;
        }
    }
    // An empty rectangle gives 0 instead of dividing by zero. An element 8 pixels high, for
    // example, has no rows left after the test's inset, and so fails any box that asks for a share
    // above 0.
    return total == 0 ? 0 : static_cast<double>(matching) / total;
}

// The share of the picture its most common colour takes: close to 1 for a blank picture.
double LargestColourShare(const Picture& picture) {
    // Counts exact colours with alpha forced to 255, so two shades one step apart are separate
    // entries and a smooth gradient does not look blank.
    std::map<std::uint32_t, int> counts;
    // A pixel takes four bytes, so a step of 16 bytes is four pixels. A 1080 × 1920 picture has
    // 8294400 bytes and gives 518400 samples.
    for (std::size_t i = 0; i < picture.rgba.size(); i += 16) {  // every fourth pixel is enough
        ++counts[Pack(picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2], 255)];
    }
    int largest = 0;
    for (const auto& [colour, count] : counts) {
        largest = std::max(largest, count);
    }
    // The 16 here must match the step of the loop above, as size / 16 is the number of samples.
    // With 518400 samples, a colour counted 259200 times yields 0.5.
    return static_cast<double>(largest) * 16 / static_cast<double>(picture.rgba.size());
}

// The texts of the scene's documents still showing a "#key": keys the English table lacks.
std::vector<std::string> UntranslatedTexts(const Scene& scene) {
    // Looks at root objects only; a document on a child object would not be searched. Each entry
    // carries the view key before the text, so a failure tells which view to look in.
    std::vector<std::string> keys;
    for (const auto& object : scene.RootObjects()) {
        if (const auto document = object->GetComponent<Engine::UI::UIDocument>()) {
            for (const auto& text : document->Root().Query<Engine::UI::TextElement>()) {
                // Relies on an unknown key being shown as it is, with its leading '#'. A real text
                // that starts with '#' would be reported as well.
                if (text->Text().starts_with('#')) {
                    keys.push_back(document->ViewKey() + ": " + text->Text());
                }
            }
        }
    }
    return keys;
}

// Each scene drawn headless through the driver's screenshot, the way a script takes one.
class RenderSmokeTest : public Testing::EngineTest, public ::testing::WithParamInterface<SmokeScene> {
protected:
    // The members below are already built when this body runs, so it can change the loaded
    // settings and fill in the rest before a test prepares its scene. The fixed seed makes the
    // random draws repeat from run to run.
    RenderSmokeTest() {
        settings.Set("dev_origin", "https://127.0.0.1:9");  // never reached: the web client is a fake
        Sdl::InstallPictureDecoder();
        Random::Seed(1);
        Data::DataManager::ResetForTests();
    }
    // Clears what a prepare step put into the singleton, such as the game parameters or the
    // profile account, so that later tests in the same process do not see it.
    ~RenderSmokeTest() override { Data::DataManager::ResetForTests(); }

    // Empties the output first, so that afterwards `out` holds the output of this one command. The
    // test parses it as JSON after "dump", which would fail with older text in front. Returns the
    // driver's result, 0 on success.
    int Run(const std::string& line) {
        out.str({});
        return driver.Run(ParseScript(line + "\n"));
    }

    // Declared before the device and the preferences, which keep their files in it. Members are
    // destroyed in reverse order, so the folder outlives both.
    Testing::TemporaryDirectory directory;
    Settings settings{kAssets / "settings.json"};
    // The language "en-US" goes with the check for leftover keys, which expects English texts.
    Device device{directory / "device", "1.0", "en-US"};
    PreferenceStore preferences{directory / "prefs.json"};
    // The server never answers: each page shows what it has before its records arrive.
    FakeWebClient web;
    Audio audio{kAssets, std::make_unique<NullAudioBackend>()};
    SpriteLibrary sprites{kAssets};
    SceneManager scenes;
    Sdl::Renderer renderer{kAssets, loop()};
    Platform::AssetStringTables strings{kAssets / "strings"};
    // Declared before the driver, which is constructed with it and writes to it.
    std::ostringstream out;
    Driver driver{out};
};

TEST_P(RenderSmokeTest, SceneDrawsRealContentWithTheColoursOfItsStyleSheets) {
    const SmokeScene& scene = GetParam();
    // Local to the test because its folder depends on the parameter. It is made before LoadScene,
    // since documents name their views by key alone.
    Engine::UI::ViewLibrary views(scene.views);
    scene.prepare(scenes);
    scenes.LoadScene(scene.name);
    // Time passes only in this simulated loop, so the scene's `seconds` decide how far its
    // animations have come in the picture.
    RunSeconds(scene.seconds);

    const auto file = directory / (scene.name + ".png");
    ASSERT_EQ(Run("screenshot " + file.string()), 0) << out.str();
    // Reads back the file the command wrote, so that writing the PNG is tested along with the
    // drawing.
    const Picture picture = Sdl::DecodePicture(Engine::ReadFileBytes(file).value());
    // The size is asserted before any pixel is read: the shares below divide by the amount of
    // pixel data, and the boxes use panel coordinates.
    ASSERT_EQ(picture.width, 1080);
    ASSERT_EQ(picture.height, 1920);
    // With 518400 samples, a colour found 311040 times or more fails the test.
    EXPECT_LT(LargestColourShare(picture), 0.6) << "a blank picture";
    EXPECT_THAT(UntranslatedTexts(scenes.CurrentScene()), ::testing::IsEmpty());

    for (const Box& box : scene.boxes) {
        // An ASSERT ends the whole test when the element is not found, whereas the EXPECT at the
        // end of the loop lets the remaining boxes be checked.
        ASSERT_EQ(Run("dump " + box.selector), 0) << out.str();
        const auto rect = nlohmann::json::parse(out.str())[0]["rect"];
        // Moves each side in by 4 pixels to keep clear of borders and blended edges: an element at
        // (100, 300) of 400 × 300 is measured from (104, 304) over 392 × 292.
        const Rect inside{rect[0].get<float>() + 4, rect[1].get<float>() + 4, rect[2].get<float>() - 8,
                          rect[3].get<float>() - 8};
        // Parses the same selector text as the dump did, so that rectangle and colour belong to
        // the same element; the dump gives the first, the resolved style the second.
        const auto element = FindElements(*ParseLine("dump " + box.selector, 1)->selector, scenes.CurrentScene());
        const Engine::Color colour = element.elements.at(0)->ResolvedStyle().backgroundColor;
        // Blends the style's colour over `under` just as a translucent background is drawn; with
        // an alpha of 1 the result is the style's colour alone.
        const Pixel expected =
            Sdl::Pixels::Over(box.under, Sdl::Pixels::Premultiplied(colour.r, colour.g, colour.b, colour.a));
        EXPECT_GE(ShareOf(picture, inside, expected), box.share) << box.selector;
    }
}

// Scene names become test names, and googletest accepts only letters, digits and underscores there
// and refuses duplicates.
INSTANTIATE_TEST_SUITE_P(Scenes, RenderSmokeTest, ::testing::ValuesIn(SmokeScenes()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace Torvane::App::Driver
