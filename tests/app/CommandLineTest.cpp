/*
 * Checks ParseCommandLine with one argument list that fills the options and a table of lists that
 * must be refused with a UsageError. Messages are compared in full, so rewording one means
 * changing it here too.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace Torvane::App {
namespace {

TEST(CommandLineTest, ReadsEveryOption) {
    const auto options = ParseCommandLine({"--headless", "--frames", "120", "--data-dir", "/tmp/d", "--set",
                                           "debug=false", "--set", "version=2.0", "--deep-link",
                                           "https://torvane.invalid/invite?code=AB12", "--script", "run.drv"});

    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.deepLink, "https://torvane.invalid/invite?code=AB12");
    EXPECT_EQ(options.script, std::filesystem::path("run.drv"));
    EXPECT_EQ(options.frames, 120);
    EXPECT_EQ(options.dataDirectory, std::filesystem::path("/tmp/d"));
    // A repeated --set adds to the list in the order given rather than replacing the earlier
    // value.
    EXPECT_EQ(options.settings, (std::vector<std::string>{"debug=false", "version=2.0"}));
}

TEST(CommandLineTest, RefusesWhatItCannotRunSayingWhy) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"--frames"}, "--frames needs a number of frames"},
        {{"--frames", "-3"}, "--frames needs a whole number of frames, 0 or more, not '-3'"},
        {{"--set"}, "--set needs name=value"},
        {{"--deep-link"}, "--deep-link needs a URL"},
        {{"--driver", "tcp"}, "--driver takes stdio, not 'tcp'"},
        {{"--script", "a.drv", "--driver", "stdio"}, "--script and --driver stdio cannot be used together"},
    };
    for (const auto& [arguments, message] : cases) {
        try {
            ParseCommandLine(arguments);
            // Records the failure without ending the test, so the remaining cases still run. An
            // exception of another type is not caught here and fails the test.
            ADD_FAILURE() << arguments.front() << " was accepted";
        } catch (const UsageError& error) {
            // One side is a std::string, so this compares the characters and not two pointers.
            EXPECT_EQ(error.what(), message);
        }
    }
}

}  // namespace
}  // namespace Torvane::App
