/*
 * Turns counts, durations and Unix times into display text, and text into QR pictures. FormatBytes
 * scales a count and leaves the digits to FormatFloat; the two duration formatters share Split
 * once they have dealt with zero and negative input. GenerateQrImage encodes first, then works
 * backwards from each pixel to the module it shows. Unusable times and QR arguments throw, while
 * the number and duration formatters answer with a fixed text instead.
 */
#include "src/utils/Utils.h"

#include "engine/core/Loop.h"
#include "engine/core/NumberText.h"

#include <qrencode.h>

#include <time.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <stdexcept>

namespace Torvane::Utils {
namespace {

// ln 1000, written out as the counts have always been shortened with it.
constexpr double kLnThousand = 6.907755278982137;
// Indexed by the power of 1000. The largest 64-bit count, about 9.2e18, reaches index 6, "E", so
// the lookup stays in range.
constexpr std::array<std::string_view, 9> kCountSuffixes{"", "K", "M", "G", "T", "P", "E", "Z", "Y"};

// Light modules around the code; scanners need the border to find it.
constexpr int kQrQuietZone = 4;

// Days alone are unbounded, so they keep 64 bits; the other fields are remainders that fit an int.
struct Span {
    std::int64_t days;
    int hours;
    int minutes;
    int seconds;
};

// Expects a positive count, which both callers ensure. 90,061 seconds split into 1 day, 1 hour, 1
// minute and 1 second.
Span Split(std::int64_t seconds) {
    return {seconds / 86'400, static_cast<int>(seconds / 3'600 % 24), static_cast<int>(seconds / 60 % 60),
            static_cast<int>(seconds % 60)};
}

std::string TwoDigits(int value) { return value <= 9 ? "0" + std::to_string(value) : std::to_string(value); }

}  // namespace

// "1234" with 2 decimals: ln 1234 / ln 1000 is about 1.03, so the index is 1, the scaled value
// 1.234 and the text "1.23K".
std::string Utils::FormatBytes(std::string_view inputBytes, int decimals) {
    const auto value = Engine::ParseNumber<std::int64_t>(inputBytes);
    // Zero has to leave here: its logarithm is minus infinity, which the NaN test below would let
    // through to the int conversion.
    if (!value || *value == 0) {
        return "0";
    }
    const double count = static_cast<double>(*value);
    // A negative count has no logarithm, so it stays in units.
    const double steps = std::floor(std::log(count) / kLnThousand);
    const int index = std::isnan(steps) ? 0 : static_cast<int>(steps);
    // The suffix is chosen before the value is narrowed and rounded: 999,999,999 gives "1000M".
    const auto scaled = static_cast<float>(count / std::pow(1000.0, index));
    return FormatFloat(scaled, decimals) + std::string(kCountSuffixes[index]);
}

// Non-finite values return first so that the digit trimming only sees plain decimal text.
std::string Utils::FormatFloat(float value, int decimals) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // A negative digit count is treated as 0, which also keeps the buffer size below from
    // shrinking.
    const int precision = std::max(decimals, 0);
    // Room for the 39 integer digits of the largest float, a sign and a point.
    std::string text(48 + static_cast<std::size_t>(precision), '\0');
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, precision);
    text.resize(static_cast<std::size_t>(result.ptr - text.data()));
    // Trimming needs a point in the text; without this test 1000 with 0 decimals would shrink to
    // "1". With 2 decimals, 2.50 becomes "2.5" and 3.00 becomes "3".
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    // A small negative amount rounded away is nothing, not "-0".
    return text == "-0" ? "0" : text;
}

std::string Utils::FormatTimestampToLocalTime(std::int64_t timestamp) {
    const auto time = static_cast<std::time_t>(timestamp);
    // Follow the process's time zone as it is now, not as it was at the first conversion.
    tzset();
    std::tm local{};
    const bool converted = localtime_r(&time, &local) != nullptr;
    // Widened before 1900 is added, so an extreme year cannot overflow an int. When the conversion
    // fails, the zeroed `local` still makes this a defined read.
    const long long year = static_cast<long long>(local.tm_year) + 1900;
    if (!converted || year < 1 || year > 9999) {
        throw std::out_of_range("Unix time " + std::to_string(timestamp) +
                                " is outside the years 1 to 9999 that a local date and time can show");
    }
    std::array<char, 80> text{};
    // tm_mon counts from 0, hence the 1 added to the month.
    std::snprintf(text.data(), text.size(), "%04lld-%02d-%02d %02d:%02d:%02d", year, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min, local.tm_sec);
    return text.data();
}

std::string Utils::FormatSecondsToCountdown(std::int64_t seconds) {
    if (seconds <= 0) {
        return "00:00";
    }
    const Span span = Split(seconds);
    std::string clock = TwoDigits(span.minutes) + ":" + TwoDigits(span.seconds);
    // Days are tested before hours so that a zero hour still shows: 86,700 seconds give "1d
    // 00:05:00", while 300 seconds give just "05:00".
    if (span.days > 0) {
        return std::to_string(span.days) + "d " + TwoDigits(span.hours) + ":" + clock;
    }
    if (span.hours == 0) {
        return clock;
    }
    return TwoDigits(span.hours) + ":" + clock;
}

std::string Utils::FormatSecondsToExpire(std::int64_t seconds) {
    if (seconds <= 0) {
        return "0s";
    }
    const Span span = Split(seconds);
    // Zero units are skipped, so 86,460 seconds read "1day1min". At least one unit is above zero
    // here, so the text is never empty.
    std::string text;
    if (span.days > 0) {
        text += std::to_string(span.days) + "day";
    }
    if (span.hours > 0) {
        text += std::to_string(span.hours) + "hour";
    }
    if (span.minutes > 0) {
        text += std::to_string(span.minutes) + "min";
    }
    if (span.seconds > 0) {
        text += std::to_string(span.seconds) + "sec";
    }
    return text;
}

std::int64_t Utils::GetTimestamp() { return Engine::Loop::Current().GetTime().UnixSeconds(); }

Engine::Picture Utils::GenerateQrImage(const std::string& content, int width, int height) {
    if (width < 1 || height < 1) {
        throw std::invalid_argument("a QR picture needs at least 1 x 1 pixels, not " + std::to_string(width) + " x " +
                                    std::to_string(height));
    }
    if (content.empty()) {
        throw std::invalid_argument("a QR code needs a content to encode; it was empty");
    }
    // Cleared so that a failure below reports the encoder's own errno and not one left by an
    // earlier call.
    errno = 0;
    // Version 0 lets the library pick the smallest symbol that fits at the lowest error correction
    // level. The content goes in as a C string, so it ends at its first NUL byte. The deleter
    // frees the code on every way out, exceptions included.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString(content.c_str(), 0, QR_ECLEVEL_L, QR_MODE_8, 1), &QRcode_free);
    if (!code) {
        throw std::runtime_error(errno == ERANGE ? "a content of " + std::to_string(content.size()) +
                                                       " bytes is too long for a QR code"
                                                 : std::string("the QR encoder failed: ") + std::strerror(errno));
    }

    // The smallest code, 21 modules wide, counts 29 with its border. In a 100 x 100 picture that
    // gives 3 pixels per module, a side of 87 and a left margin of 6; the spare pixels stay white.
    const int modules = code->width + 2 * kQrQuietZone;
    const int square = std::min(width, height);
    // Whole pixels per module keep the edges sharp; a picture too small for that samples the modules.
    const int side = square >= modules ? square / modules * modules : square;
    const int left = (width - side) / 2;
    const int top = (height - side) / 2;
    // Maps a pixel to a module index, negative inside the leading border. With the numbers above,
    // pixel 18 gives (18 - 6) * 29 / 87 - 4 = 0, the first module. The product is taken in 64 bits
    // so large pictures cannot overflow it.
    const auto moduleAt = [&](int pixel, int origin) {
        return static_cast<int>(static_cast<std::int64_t>(pixel - origin) * modules / side) - kQrQuietZone;
    };
    const auto isDark = [&](int x, int y) {
        if (x < left || x >= left + side || y < top || y >= top + side) {
            return false;
        }
        const int column = moduleAt(x, left);
        const int row = moduleAt(y, top);
        // Border positions fall outside the code and count as light. The library stores one byte
        // per module, row by row, with darkness in the lowest bit.
        return column >= 0 && column < code->width && row >= 0 && row < code->width &&
               (code->data[row * code->width + column] & 1) != 0;
    };

    Engine::Picture picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t level = isDark(x, y) ? 0 : 255;
            std::uint8_t* pixel = picture.Pixel(x, y);
            pixel[0] = pixel[1] = pixel[2] = level;
            pixel[3] = 255;
        }
    }
    return picture;
}

}  // namespace Torvane::Utils
