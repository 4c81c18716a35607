/*
 * Checks the check built into EngineTest: a logged warning about a missing screen fails the test,
 * unless that test called ExpectMissingScreens. LoggingProbe is an engine test created by hand
 * inside an ordinary one, and its verdict falls when it goes out of scope.
 */
#include "engine/core/Log.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace Torvane::Testing {
namespace {

// An engine test made and ended inside a test, so that its verdict can be watched.
class LoggingProbe : public EngineTest {
public:
    explicit LoggingProbe(bool expectMissing) {
        if (expectMissing) {
            ExpectMissingScreens();
        }
    }
    // Required by the base class to make the probe constructible; it is not called here.
    void TestBody() override {}
};

TEST(MissingScreenCheckTest, AWarningOfAMissingScreenFailsTheTestThatLoggedIt) {
    EXPECT_NONFATAL_FAILURE(
        {
            const LoggingProbe probe(false);
            Engine::Log::Warning("the screen TaskScreen is missing: no screen of that name is registered");
        },
        "a button led nowhere: the screen TaskScreen is missing");
}

TEST(MissingScreenCheckTest, ATestThatExpectsMissingScreensAndOtherWarningsPass) {
    {
        const LoggingProbe probe(true);
        Engine::Log::Warning("the screen TaskScreen is missing: its view did not load");
    }
    {
        // Worded much like the screen warning, to show that other missing things do not count.
        const LoggingProbe probe(false);
        Engine::Log::Warning("the sound icon is missing: its file did not load");
    }
}

}  // namespace
}  // namespace Torvane::Testing
