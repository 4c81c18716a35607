/*
 * Checks which addresses count as web addresses, and that opening refuses and logs the others. In
 * the second test Browser::Current() leads to the fixture's RecordingBrowser, so the opened
 * addresses can be read back from it.
 */
#include "platform/RecordingBrowser.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

namespace Torvane::Platform {
namespace {

TEST(BrowserTest, OnlyWebAddressesAreOpened) {
    // The scheme matches in upper case too, and a host must follow it: with three slashes the host
    // is empty, so that address is refused. A space or a newline in the path also refuses the
    // whole address.
    const std::pair<const char*, bool> cases[] = {
        {"https://torvane.example/terms", true},
        {"HTTP://torvane.example", true},
        {"https://torvane.example:8443/privacy?lang=en#top", true},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"torvane.example/terms", false},
        {"--help", false},
        {"https://torvane.example/a b", false},
        {"https://torvane.example/\n", false},
        {"", false},
    };
    for (const auto& [address, web] : cases) {
        EXPECT_EQ(Browser::IsWebAddress(address), web) << address;
    }
}

class RecordingBrowserTest : public Testing::EngineTest {
protected:
    RecordingBrowser browser;
};

TEST_F(RecordingBrowserTest, KeepsTheOpenedAddressesAndLogsRefusedOnes) {
    EXPECT_TRUE(Browser::Current().Open("https://torvane.example/terms"));
    EXPECT_FALSE(Browser::Current().Open("file:///home/player/.ssh/id_rsa"));
    EXPECT_TRUE(Browser::Current().Open("https://torvane.example/privacy"));

    // The refused address must be missing from the list, and the other two keep the order they
    // were opened in.
    EXPECT_EQ(browser.OpenedAddresses(),
              (std::vector<std::string>{"https://torvane.example/terms", "https://torvane.example/privacy"}));
    EXPECT_TRUE(
        LogContains("not opened in the browser: 'file:///home/player/.ssh/id_rsa' is no http or https address"));
}

}  // namespace
}  // namespace Torvane::Platform
