#include "engine/core/Device.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/UuidMatcher.h"

#include <gmock/gmock.h>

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
