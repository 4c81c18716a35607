/*
 * Checks the driver's "screenshot" command on a fixture page of known colours and sizes. The
 * fixture loads the page and runs two frames, after which each test sends script text to the
 * driver and looks at its result, its messages and the files left in a temporary folder.
 */
#include "app/driver/Driver.h"
#include "app/driver/DriverCommand.h"
#include "engine/core/FileBytes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdl/SdlPictureDecoder.h"
#include "engine/sdl/render/Renderer.h"
#include "engine/ui/UIDocument.h"
#include "engine/ui/ViewLibrary.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sstream>

namespace Torvane::App::Driver {
namespace {

using namespace Engine;

// The renderer's fixture page (tests/engine/sdl/fixtures): a card of #e04040 at (100, 300), 400 × 300.
class ScreenshotTest : public Testing::EngineTest {
protected:
    ScreenshotTest() {
        Sdl::InstallPictureDecoder();
        scenes.RegisterScene("RenderPage", [](Scene& scene) {
            scene.CreateObject("UIDocument")->AddComponent<Engine::UI::UIDocument>("RenderPage");
        });
        scenes.LoadScene("RenderPage");
        loop().RunFrames(2);
    }

    // Takes a whole script, so one call may hold several lines. Output is not cleared between
    // calls.
    int Run(const std::string& script) { return driver.Run(ParseScript(script)); }
    static Picture Read(const std::filesystem::path& file) {
        return Sdl::DecodePicture(Engine::ReadFileBytes(file).value());
    }

    Testing::TemporaryDirectory directory;
    SceneManager scenes;
    // Declared after the scenes but still built before the constructor body, where the page that
    // needs these views is loaded.
    Engine::UI::ViewLibrary views{std::filesystem::path(TORVANE_ASSETS_DIR) / "../tests/engine/sdl/fixtures/ui"};
    Sdl::Renderer renderer{TORVANE_ASSETS_DIR, loop()};
    std::ostringstream out;
    Driver driver{out};
};

TEST_F(ScreenshotTest, WritesThePanelOrOneElementsRectangle) {
    // The test does not create the "shots" folder, so the command has to make it.
    const auto panel = directory / "shots" / "panel.png";
    const auto card = directory / "card.png";
    ASSERT_EQ(Run("screenshot " + panel.string() + "\nscreenshot " + card.string() + " UIDocument/Card\n"), 0)
        << out.str();

    EXPECT_EQ(Read(panel).width, 1080);
    const Picture cut = Read(card);
    ASSERT_EQ(cut.width, 400);
    ASSERT_EQ(cut.height, 300);
    // The cut starts at the card's corner, (100, 300) on the panel, so its pixel (200, 200) is
    // panel pixel (300, 500).
    const std::uint8_t* inside = cut.Pixel(200, 200);
    // The bytes are widened to int so that a failure prints numbers and not characters. The colour
    // has to match exactly.
    EXPECT_EQ((std::array<int, 4>{inside[0], inside[1], inside[2], inside[3]}),
              (std::array<int, 4>{0xe0, 0x40, 0x40, 255}));
}

TEST_F(ScreenshotTest, NothingToShootFailsSayingWhatWasFound) {
    const auto file = directory / "none.png";

    // The element name is misspelt on purpose. The message is expected to quote just 'Crad',
    // without the object's name in front.
    EXPECT_EQ(Run("screenshot " + file.string() + " UIDocument/Crad\n"), 1);
    EXPECT_NE(out.str().find("nothing visible to take a screenshot of; nothing matches 'Crad'"), std::string::npos)
        << out.str();
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace Torvane::App::Driver
