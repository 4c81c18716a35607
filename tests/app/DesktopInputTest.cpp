/*
 * Sends typed, deleted and pasted text through DesktopInput and checks that it reaches the text
 * field with the focus. The fixture loads a page with a "Nickname" field, and the test follows
 * that field from no focus, through editing, to the end of text input.
 */
#include "app/desktop/DesktopInput.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UIDocument.h"
#include "engine/ui/ViewLibrary.h"
#include "platform/RecordingClipboard.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

namespace Torvane::App::Desktop {
namespace {

class DesktopInputTest : public Testing::EngineTest {
protected:
    // Members are constructed before this body runs, so the view library already exists when the
    // page is loaded.
    DesktopInputTest() {
        scenes.RegisterScene("FieldScene", [](Engine::Scene& scene) {
            scene.CreateObject("UIDocument")->AddComponent<Engine::UI::UIDocument>("DriverPage");
        });
        scenes.LoadScene("FieldScene");
        loop().RunFrames(2);
        field = Engine::UI::UIDocument::PanelOf(scenes.CurrentScene())->Root().Q<Engine::UI::TextField>("Nickname");
    }

    Engine::SceneManager scenes;
    Engine::UI::ViewLibrary views{std::filesystem::path(TORVANE_TEST_FIXTURES) / "ui"};
    Platform::RecordingClipboard clipboard;
    DesktopInput input{[] {}};
    std::shared_ptr<Engine::UI::TextField> field;
};

TEST_F(DesktopInputTest, TypingAndPastingGoToTheFocusedFieldOnOneLine) {
    ASSERT_TRUE(field);
    input.InsertText("lost");  // nothing has the focus yet
    EXPECT_FALSE(input.WantsText());

    field->Focus();
    EXPECT_TRUE(input.WantsText());
    input.InsertText("Rita");
    input.DeleteBackward();
    clipboard.SetText(" B\r\n2\n");
    input.Paste();
    // "Rita" loses its last letter to give "Rit", and the pasted text without its line breaks is "
    // B2". The earlier "lost" must not appear.
    EXPECT_EQ(field->Value(), "Rit B2");

    input.FinishTextInput();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(input.WantsText());
}

}  // namespace
}  // namespace Torvane::App::Desktop
