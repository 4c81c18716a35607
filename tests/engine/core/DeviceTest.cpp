/*
 * Checks where a Device gets its identifier, platform and culture, and that RandomHex gives a
 * forked child other digits than its parent. The identifier is read from device-id in the
 * directory handed to the constructor, so a second Device on the same directory plays a restart.
 * Culture mapping is static and needs no directory.
 */
#include "engine/core/Device.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/UuidMatcher.h"

#include <gmock/gmock.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

namespace Torvane::Engine {
namespace {

using Testing::TemporaryDirectory;

TEST(DeviceTest, IdentifierIsMadeOnceAndKept) {
    TemporaryDirectory directory;
    std::string first;
    {
        const Device device(directory.Path(), "1.0.0", "en-US");
        first = device.Identifier();
    }
    const Device again(directory.Path(), "1.0.0", "en-US");

    EXPECT_THAT(first, Testing::IsRandomUuid());
    EXPECT_EQ(again.Identifier(), first);
    EXPECT_EQ(again.Platform(), "linuxplayer");
}

TEST(DeviceTest, AStoredIdentifierIsKeptOnlyWhenItIsAWellFormedUuid) {
    const std::string kept = "0f9e8d7c-6b5a-4c3d-8e1f-a0b1c2d3e4f5";
    const std::pair<std::string, bool> cases[] = {
        {kept + "\n", true},
        {"0F9E8D7C-6B5A-4C3D-8E1F-A0B1C2D3E4F5", false},
        {"0f9e8d7c-6b5a-4c3d-8e1f-a0b1c2d3e4f", false},
        {"0f9e8d7c+6b5a-4c3d-8e1f-a0b1c2d3e4f5", false},
        {"0f9e8d7c-6b5a-4c3d-8e1f-a0b1c2d3e4fg", false},
        {"", false},
    };
    for (const auto& [stored, isKept] : cases) {
        TemporaryDirectory directory;
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the Device looks for it.
        std::ofstream(directory / "device-id") << stored;

        const Device device(directory.Path(), "1.0.0", "en-US");

        EXPECT_EQ(device.Identifier() == kept, isKept) << stored;
        EXPECT_THAT(device.Identifier(), Testing::IsRandomUuid()) << stored;
    }
}

TEST(DeviceTest, ARandomTextIsNotRepeatedByAForkedChild) {
    // Drawing once before the fork matters: any block of random bytes held for later draws is then
    // already filled and gets copied into the child.
    EXPECT_THAT(RandomHex(16), ::testing::MatchesRegex("[0-9a-f]{32}"));
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, so it never returns into the test runner.
    if (child == 0) {
        const std::string text = RandomHex(16);
        const bool written = ::write(pipe[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(pipe[1]);
    std::string childText(32, '\0');
    // The parent has closed its own write end, so a child that died early gives 0 here instead of
    // blocking the read.
    const ssize_t got = ::read(pipe[0], childText.data(), childText.size());
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_EQ(got, 32);
    EXPECT_NE(RandomHex(16), childText) << "the child drew from the block it inherited";
}

TEST(DeviceTest, CultureComesFromThePosixLocale) {
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "en-US"}, {"de_DE@euro", "de-DE"},           {"fr", "fr"}, {"C", "en-US"}, {"", "en-US"},
        {"POSIX", "en-US"},       {"zh_Hant_TW.UTF-8", "zh-Hant-TW"}};
    for (const auto& [locale, culture] : cases) {
        EXPECT_EQ(Device::CultureFromLocale(locale), culture) << locale;
    }
}

}  // namespace
}  // namespace Torvane::Engine
