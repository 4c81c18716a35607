/*
 * Checks number, duration and timestamp formatting against tables of inputs and expected texts,
 * and QR drawing by sampling the finished picture. Most cases need no set-up; the timestamp test
 * changes the process's TZ variable through a scoped helper, and the clock test runs on the engine
 * fixture's clock. The QR tests turn module positions back into pixels, so their expected offsets
 * must match the way the drawing centres the code.
 */
#include "src/utils/TextFormat.h"
#include "src/utils/Utils.h"

#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

#include <time.h>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace Torvane::Utils {
namespace {

TEST(UtilsTest, FormatsCountsInThousandsSteps) {
    struct Case {
        std::string input;
        int decimals;
        std::string expected;
    };
    // 1234 / 1000 is 1.234, which rounds to 1.23 and takes "K"; trailing zeros go, so 1000 gives
    // "1K". Negative decimals count as none, and a negative count is returned unshortened. Text
    // that is empty, not wholly a number or beyond 64 bits gives "0".
    const Case cases[] = {
        {"950", 2, "950"},
        {"1234", 2, "1.23K"},
        {"1000", 2, "1K"},
        {"1000000", 2, "1M"},
        // The suffix is chosen before rounding to the decimals.
        {"999999999", 2, "1000M"},
        // Shortened in double precision, then narrowed to a float before rounding (1.065 gives 1.06).
        {"1065", 2, "1.07K"},
        {"1234", -1, "1K"},
        {"0", 2, "0"},
        {"12ab", 2, "0"},
        {"", 2, "0"},
        {"99999999999999999999", 2, "0"},
        {"-1500", 2, "-1500"},
        // The largest 64-bit count stays below "Z".
        {"9223372036854775807", 2, "9.22E"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utils::FormatBytes(c.input, c.decimals), c.expected) << '"' << c.input << "\" " << c.decimals;
    }
}

TEST(UtilsTest, FormatsFloatsInFixedPointWithoutTrailingZeros) {
    struct Case {
        float value;
        int decimals;
        std::string expected;
    };
    // -2.25 is exact in binary, so one decimal is a true tie and goes to the even digit, -2.2. A
    // value that rounds to zero loses its minus sign. Negative decimals count as 0, where 0.5 ties
    // to the even 0.
    const Case cases[] = {
        {2.5f, 3, "2.5"},
        {3.0f, 2, "3"},
        // Without a point no zeros are removed, and removing stops at the point.
        {120.0f, 0, "120"},
        {100.0f, 2, "100"},
        {0.1f, 2, "0.1"},
        // The float nearest 1.005 lies below it.
        {1.005f, 2, "1"},
        {1234567.0f, 1, "1234567"},
        {-2.25f, 1, "-2.2"},
        {-0.001f, 2, "0"},
        {0.5f, -3, "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utils::FormatFloat(c.value, c.decimals), c.expected) << c.value << " " << c.decimals;
    }
}

// The amounts of the withdrawal options and the exchange: tiny token amounts stay readable.
TEST(UtilsTest, WritesTheShortestFloatTextWithoutAnExponent) {
    // The text has the fewest digits that read back as the same float: 0.1f is stored as about
    // 0.1000000015 but is written "0.1".
    const std::pair<float, std::string> cases[] = {
        {0.1f, "0.1"},        {1000.0f, "1000"},  {12.5f, "12.5"}, {0.0001f, "0.0001"},
        {1e-06f, "0.000001"}, {2e7f, "20000000"}, {-0.5f, "-0.5"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(TextFormat::Shortest(value), expected) << value;
    }
    // The smallest float still fits the text.
    EXPECT_EQ(TextFormat::Shortest(-1e-45f).size(), 48u);
}

TEST(UtilsTest, FormatsCountdownsAndExpiries) {
    struct Case {
        std::int64_t seconds;
        std::string countdown;
        std::string expire;
    };
    // 90061 is 86400 + 3600 + 60 + 1. The countdown shows hours from 3600 seconds up and days,
    // unpadded, from 86400; the expiry text leaves out parts that are zero. Zero and negative
    // durations give the same texts.
    const Case cases[] = {
        {59, "00:59", "59sec"},
        {60, "01:00", "1min"},
        {3600, "01:00:00", "1hour"},
        {3661, "01:01:01", "1hour1min1sec"},
        {36000, "10:00:00", "10hour"},
        {86400, "1d 00:00:00", "1day"},
        {90061, "1d 01:01:01", "1day1hour1min1sec"},
        {12 * 86400 + 59, "12d 00:00:59", "12day59sec"},
        {0, "00:00", "0s"},
        {-5, "00:00", "0s"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utils::FormatSecondsToCountdown(c.seconds), c.countdown) << c.seconds;
        EXPECT_EQ(Utils::FormatSecondsToExpire(c.seconds), c.expire) << c.seconds;
    }
}

// Sets the process's time zone for one test and restores the previous one.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        if (const char* previous = std::getenv("TZ")) {
            // Copied before setenv, which may invalidate the pointer that getenv returned.
            _previous = previous;
        }
        setenv("TZ", zone, 1);
    }
    ~TimeZone() {
        if (_previous) {
            setenv("TZ", _previous->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        // Makes the C library take up the restored zone at once.
        tzset();
    }

private:
    // Empty when TZ was not set at all, which differs from TZ set to an empty string.
    std::optional<std::string> _previous;
};

TEST(UtilsTest, FormatsTimestampsInTheLocalTimeZone) {
    {
        TimeZone utc("UTC0");
        EXPECT_EQ(Utils::FormatTimestampToLocalTime(0), "1970-01-01 00:00:00");
        EXPECT_EQ(Utils::FormatTimestampToLocalTime(1'700'000'000), "2023-11-14 22:13:20");
        // The first second of year 1. The value refused below is the first second of year 10000,
        // one past the last four-digit year.
        EXPECT_EQ(Utils::FormatTimestampToLocalTime(-62'135'596'800), "0001-01-01 00:00:00");
        EXPECT_THROW(Utils::FormatTimestampToLocalTime(253'402'300'800), std::out_of_range);
    }
    {
        // POSIX zone offsets count west: this is eight hours east of UTC.
        TimeZone east("XST-8");
        EXPECT_EQ(Utils::FormatTimestampToLocalTime(1'700'000'000), "2023-11-15 06:13:20");
    }
}

class UtilsClockTest : public Testing::EngineTest {};

TEST_F(UtilsClockTest, TimestampIsTheEngineClocksUnixTime) {
    EXPECT_EQ(Utils::GetTimestamp(), kStartUnixSeconds);
    RunSeconds(2.5);
    // Whole seconds only: the half second is cut off, not rounded up.
    EXPECT_EQ(Utils::GetTimestamp(), kStartUnixSeconds + 2);
}

// Reads the modules of a QR picture back from the centres of squares of `modulePixels`.
struct QrGrid {
    const Engine::Picture& picture;
    int left;
    int top;
    int modulePixels;

    bool Dark(int column, int row) const {
        // Columns and rows count from the outer edge of the quiet zone. With left 3 and 7-pixel
        // modules, column 4 is sampled at x = 3 + 28 + 3 = 34. One channel is enough because the
        // test first checks that the pixels are grey.
        const auto* pixel =
            picture.Pixel(left + column * modulePixels + modulePixels / 2, top + row * modulePixels + modulePixels / 2);
        return pixel[0] == 0;
    }

    // The 7 × 7 locator square that a scanner looks for at three corners of every QR code.
    bool FinderAt(int column, int row) const {
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < 7; ++x) {
                const bool ring = x == 0 || x == 6 || y == 0 || y == 6;
                const bool core = x >= 2 && x <= 4 && y >= 2 && y <= 4;
                // All 49 modules must match, including the light ring between the dark border and
                // the 3 × 3 core.
                if (Dark(column + x, row + y) != (ring || core)) {
                    return false;
                }
            }
        }
        return true;
    }
};

TEST(UtilsQrTest, DrawsTheCodeInWholePixelModulesCentredInTheRequestedSize) {
    // "HELLO" is a version 1 code: 21 modules plus a quiet zone of 4 on each side make 29.
    struct Case {
        int width;
        int height;
        int left;
        int top;
        int modulePixels;
    };
    // The smaller side sets the module size: 200 / 29 gives 6 whole pixels, so the code spans 174
    // and the margins are (300 - 174) / 2 = 63 and (200 - 174) / 2 = 13.
    const Case cases[] = {{210, 210, 3, 3, 7}, {300, 200, 63, 13, 6}, {29, 40, 0, 5, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const auto picture = Utils::GenerateQrImage("HELLO", c.width, c.height);
        ASSERT_EQ(picture.width, c.width);
        ASSERT_EQ(picture.height, c.height);
        ASSERT_EQ(picture.rgba.size(), static_cast<std::size_t>(c.width) * c.height * 4);
        for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
            const auto* pixel = &picture.rgba[i];
            ASSERT_TRUE((pixel[0] == 0 || pixel[0] == 255) && pixel[1] == pixel[0] && pixel[2] == pixel[0] &&
                        pixel[3] == 255);
        }
        EXPECT_EQ(picture.Pixel(0, 0)[0], 255);
        EXPECT_EQ(picture.Pixel(c.width - 1, c.height - 1)[0], 255);

        const QrGrid grid{picture, c.left, c.top, c.modulePixels};
        for (int i = 0; i < 29; ++i) {
            EXPECT_FALSE(grid.Dark(i, 0) || grid.Dark(0, i) || grid.Dark(i, 3) || grid.Dark(28, i)) << i;
        }
        // The code starts after the 4 quiet modules, and the far locators at 4 + 21 - 7 = 18.
        EXPECT_TRUE(grid.FinderAt(4, 4));
        EXPECT_TRUE(grid.FinderAt(18, 4));
        EXPECT_TRUE(grid.FinderAt(4, 18));
        // A QR code has no locator here, so a picture turned or mirrored so that this corner moves
        // fails.
        EXPECT_FALSE(grid.FinderAt(18, 18));
    }
}

TEST(UtilsQrTest, StillFillsAPictureTooSmallForWholePixelModules) {
    // Even the smallest code needs 29 modules with its quiet zone, so 20 pixels cannot give each
    // one a pixel. The size of the result is checked, not whether it scans.
    const auto picture = Utils::GenerateQrImage("0x52908400098527886E0F7030069857D2E4169EE7", 20, 20);
    EXPECT_EQ(picture.width, 20);
    EXPECT_EQ(picture.height, 20);
    EXPECT_EQ(picture.rgba.size(), 20u * 20u * 4u);
}

TEST(UtilsQrTest, RefusesWhatCannotBeDrawn) {
    EXPECT_THROW(Utils::GenerateQrImage("", 100, 100), std::invalid_argument);
    EXPECT_THROW(Utils::GenerateQrImage("HELLO", 0, 100), std::invalid_argument);
    EXPECT_THROW(Utils::GenerateQrImage("HELLO", 100, -1), std::invalid_argument);
    // Lower-case text needs byte mode, which holds at most 2953 bytes. Too much content is a
    // runtime_error, unlike the bad arguments above.
    EXPECT_THROW(Utils::GenerateQrImage(std::string(8000, 'x'), 100, 100), std::runtime_error);
}

}  // namespace
}  // namespace Torvane::Utils
