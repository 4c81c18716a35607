/*
 * Runs short scripts through DemoRun and checks the exit code, the printed progress and the files
 * written. The fixture loads an empty scene, and each test parses its script with the driver's own
 * parser before running it.
 */
#include "app/desktop/DemoRun.h"
#include "app/driver/DriverCommand.h"
#include "engine/core/FileBytes.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdl/render/Renderer.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sstream>

namespace Torvane::App::Desktop {
namespace {

class DemoRunTest : public Testing::EngineTest {
protected:
    DemoRunTest() {
        scenes.RegisterScene("DemoScene", [](Engine::Scene&) {});
        scenes.LoadScene("DemoScene");
        loop().RunFrame();
    }

    // Each call makes a new DemoRun, but `out` is shared, so output of several calls would add up.
    int Run(const std::string& script) { return DemoRun(directory / "demo", out).Run(Driver::ParseScript(script)); }

    Engine::SceneManager scenes;
    Testing::TemporaryDirectory directory;
    std::ostringstream out;
};

TEST_F(DemoRunTest, PrintsEachStepBeforeItRuns) {
    EXPECT_EQ(Run("# start\nscene\nwait 1\n"), 0);

    // The comment line is no step, which leaves two. The scene's name is the output of step 1 and
    // so stands between the two announcements.
    EXPECT_EQ(out.str(),
              "demo: step 1 of 2: scene\n"
              "DemoScene\n"
              "demo: step 2 of 2: wait 1\n"
              "demo: done, every step passed\n");
}

TEST_F(DemoRunTest, ScreenshotsGoToTheDemoDirectoryAndTheirPathsArePrinted) {
    Engine::Sdl::Renderer renderer(TORVANE_ASSETS_DIR, loop());

    ASSERT_EQ(Run("screenshot shots/start.png\n"), 0) << out.str();

    // The script's relative path is resolved below the demo directory, and the missing "shots"
    // folder has to be created on the way.
    const auto file = directory / "demo" / "shots" / "start.png";
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    EXPECT_NE(out.str().find("demo: screenshot " + file.string() + "\n"), std::string::npos) << out.str();
}

TEST_F(DemoRunTest, AFailedStepEndsTheDemoWithItsExitCode) {
    // DemoScene holds no objects, so the first step must fail; the second must then not even be
    // announced.
    EXPECT_EQ(Run("expect UIDocument/PlayButton exists\nscene\n"), 1);

    EXPECT_NE(out.str().find("demo: ended at step 1 with exit code 1"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("step 2 of 2"), std::string::npos) << out.str();
}

TEST_F(DemoRunTest, BundledScriptIsValid) {
    const auto script = Engine::ReadFileBytes(std::filesystem::path(TORVANE_ASSETS_DIR) / DemoRun::kScript);
    ASSERT_TRUE(script) << "no bundled demo script";

    // A malformed line makes ParseScript throw, which fails the test as surely as an empty script
    // does.
    EXPECT_FALSE(Driver::ParseScript(*script).empty());
}

}  // namespace
}  // namespace Torvane::App::Desktop
