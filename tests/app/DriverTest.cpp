/*
 * Runs driver scripts against a small live page and checks exit codes, printed messages and the
 * resulting state. The fixture loads the page and lets frames run, then each test passes a script
 * through the parser to one Driver that writes to `out`. Commands change the same scene the test
 * can inspect, so their effects carry over from one step to the next.
 */
#include "app/driver/Driver.h"
#include "app/driver/DriverCommand.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/DropdownField.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIDocument.h"
#include "engine/ui/ViewLibrary.h"
#include "platform/ClipboardShareSheet.h"
#include "platform/FakeStringTables.h"
#include "platform/RecordingClipboard.h"
#include "src/localization/LocaleReload.h"
#include "src/localization/UIDocumentLocalization.h"
#include "tests/support/EngineTest.h"

#include <sstream>

namespace Torvane::App::Driver {
namespace {

using namespace Engine;

// A page that counts taps on its play button and, a second after the first, says it is done.
class DriverPage : public Component {
protected:
    void Start() override {
        auto& root = GetGameObject().GetComponent<UI::UIDocument>()->Root();
        root.Q<UI::DropdownField>("Chain")->SetChoices({"ERC20", "TRC20"});
        auto taps = root.Q<UI::Label>("Taps");
        auto status = root.Q<UI::Label>("Status");
        root.Q<UI::Button>("PlayButton")->RegisterCallback<UI::ClickEvent>([taps, status](UI::ClickEvent&) {
            // The label itself holds the count, so its text must be a number from the start; the
            // page begins with "0".
            taps->SetText(std::to_string(std::stoi(taps->Text()) + 1));
            // The delay is in milliseconds and gives the scripts something to wait for: the status
            // changes only a second after a tap.
            taps->Schedule(
                [status] {
                    status->SetText("done");
                    status->AddToClassList("status-done");
                },
                1000);
        });
    }
};

class DriverTest : public Testing::EngineTest {
protected:
    DriverTest() {
        scenes.RegisterScene("DriverScene", [](Scene& scene) {
            auto page = scene.CreateObject("UIDocument");
            // The page component's Start looks up the UIDocument on the same object, so that
            // component has to be there too.
            page->AddComponent<UI::UIDocument>("DriverPage");
            page->AddComponent<DriverPage>();
        });
        scenes.LoadScene("DriverScene");
        // Lets the scene load and the page's Start run, so that the choices and the tap handler
        // are ready before a script begins.
        loop().RunFrames(2);
    }

    // Uses the same driver and stream each time, so output gathers over several calls unless a
    // test clears it.
    int Run(const std::string& script) { return driver.Run(ParseScript(script)); }

    SceneManager scenes;
    UI::ViewLibrary views{std::filesystem::path(TORVANE_TEST_FIXTURES) / "ui"};
    std::ostringstream out;
    Driver driver{out};
};

TEST_F(DriverTest, TapsWaitsAndChecksAsAPlayerWould) {
    // One tap raises the count from 0 to 1 and starts the one-second delay, which the two-second
    // time-out covers. The same label is then reached again by position: Counters[0] shows 1,
    // while Counters[2] is past the last child and counts as gone.
    const int exitCode =
        Run("tap UIDocument/PlayButton\n"
            "expect UIDocument/Taps text=1\n"
            "wait-for UIDocument/Status text=done timeout=2\n"
            "expect UIDocument/@class=counter all visible\n"
            "type UIDocument/Nickname \"Rita B\"\n"
            "expect UIDocument/Nickname text=\"Rita B\"\n"
            "select UIDocument/Chain TRC20\n"
            "expect UIDocument/@type=DropdownField text=TRC20\n"
            "expect UIDocument/Secret hidden\n"
            "expect UIDocument/Missing gone\n"
            "expect UIDocument/Counters[0] text=1\n"
            "expect UIDocument/Counters[2] gone\n");

    EXPECT_EQ(exitCode, 0) << out.str();
}

TEST_F(DriverTest, FailedWaitSaysWhatItSawAndExitsWithOne) {
    // Nothing taps the button, so the count stays 0 and the wait must run into its time-out.
    const int exitCode = Run("wait-for UIDocument/Taps text=5 timeout=0.5\n");

    EXPECT_EQ(exitCode, 1);
    EXPECT_NE(out.str().find("FAIL line 1: wait-for UIDocument/Taps text=5 timeout=0.5"), std::string::npos);
    // The failure describes the element as found: type, name, current text and style classes.
    EXPECT_NE(out.str().find("Label \"Taps\" text \"0\" [counter]"), std::string::npos) << out.str();
}

TEST_F(DriverTest, MissingElementNamesTheClosestOnes) {
    // The name lacks a "t" on purpose, to draw the suggestion.
    const int exitCode = Run("tap UIDocument/PlayButon\n");

    EXPECT_EQ(exitCode, 1);
    EXPECT_NE(out.str().find("nothing matches 'PlayButon'; nearest names: PlayButton"), std::string::npos) << out.str();
}

TEST_F(DriverTest, LanguageSwitchesTheScreensAndLoadsTheSceneAgain) {
    Platform::FakeStringTables strings;
    strings.SetEntries("UI", "en", {});
    strings.SetEntries("UI", "de", {});
    const Localization::LocaleReload reload(strings, scenes);
    // Only a scene with a translated document loads again.
    scenes.CurrentScene().Find("UIDocument")->AddComponent<Localization::UIDocumentLocalization>("UI");
    int loaded = 0;
    // Subscribed after the fixture's own load, so only loads caused by the scripts are counted.
    const auto subscription = scenes.OnSceneLoaded.Subscribe([&](Scene&) { ++loaded; });

    // There is no table for French in any form, so the command fails and lists the locales that
    // exist.
    EXPECT_EQ(Run("language fr-FR\n"), 1);
    EXPECT_NE(out.str().find("no screen texts in 'fr-FR'; there are: de, en"), std::string::npos) << out.str();
    // "de-AT" has no table of its own and falls back to "de".
    EXPECT_EQ(Run("language de-AT\n"), 0);

    EXPECT_EQ(strings.Locale(), "de");
    // One load for two commands: the refused language did not load the scene again.
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(scenes.CurrentScene().Name(), "DriverScene");
}

TEST_F(DriverTest, WaitRunsOnTheVirtualClockAndQuitEndsTheRun) {
    const double before = loop().GetTime().RealTime();

    const int exitCode = Run("wait 30\nquit 3\ntap UIDocument/PlayButton\n");

    // The code is the one given to quit, so the run ended there and not with the tap's result.
    EXPECT_EQ(exitCode, 3);
    // The clock moves in whole frames, so the wait may end slightly past 30 seconds.
    EXPECT_NEAR(loop().GetTime().RealTime() - before, 30, 0.05);
}

TEST_F(DriverTest, DumpListsTheDocumentTree) {
    ASSERT_EQ(Run("dump UIDocument/Counters --visible\n"), 0);

    // The whole output is parsed, so the dump must print nothing besides the JSON.
    const auto dump = nlohmann::ordered_json::parse(out.str());
    ASSERT_EQ(dump.size(), 1u);
    EXPECT_EQ(dump[0]["name"], "Counters");
    EXPECT_EQ(dump[0]["children"][1]["text"], "idle");
    // Compares a JSON array, so the order of the classes counts as well.
    EXPECT_EQ(dump[0]["children"][1]["classes"], nlohmann::ordered_json({"counter", "status-idle"}));
    EXPECT_EQ(dump[0]["children"][0]["rect"][2], 300);
}

TEST_F(DriverTest, ClipboardPrintsWhatWasShared) {
    // No clipboard exists yet in this test, so the command has to fail with a message.
    EXPECT_EQ(Run("clipboard\n"), 1) << "without a clipboard";
    EXPECT_NE(out.str().find("no clipboard is installed"), std::string::npos) << out.str();

    Platform::RecordingClipboard clipboard;
    Platform::ClipboardShareSheet shareSheet;
    Platform::ShareSheet::Current()
        .Share("Join my team", "Join my team\nhttps://torvane.invalid/invite?code=AB12")
        .Detach();
    // Clears the first run's error message, so the comparison below sees only the second run.
    out.str({});
    ASSERT_EQ(Run("clipboard\n"), 0);
    // Only the shared text is printed, without the title passed beside it.
    EXPECT_EQ(out.str(), "Join my team\nhttps://torvane.invalid/invite?code=AB12\n");
}

}  // namespace
}  // namespace Torvane::App::Driver
