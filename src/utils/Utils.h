#pragma once

#include "engine/core/Picture.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Torvane::Utils {

// The texts every screen shows numbers, times and countdowns in, the clock server times are
// compared with, and the QR-code picture maker. No state.
class Utils {
public:
    Utils() = delete;

    // A count in thousands steps with a one-letter suffix: "950", "1.23K", "1000M". A text that is
    // no 64-bit integer, and 0, give "0"; negative counts keep their digits and get no suffix.
    static std::string FormatBytes(std::string_view inputBytes, int decimals);
    // Fixed-point with `decimals` digits, then trailing zeros and a bare point removed: "2.5", "3".
    static std::string FormatFloat(float value, int decimals);
    // "yyyy-MM-dd HH:mm:ss" in the process's local time zone. Throws std::out_of_range for a time
    // outside the years 1 to 9999.
    static std::string FormatTimestampToLocalTime(std::int64_t timestamp);
    // "00:59", "01:00:00", "1d 01:01:01"; "00:00" once nothing is left.
    static std::string FormatSecondsToCountdown(std::int64_t seconds);
    // "1hour1min1sec", "1day"; "0s" once nothing is left.
    static std::string FormatSecondsToExpire(std::int64_t seconds);
    // Unix seconds of the engine clock.
    static std::int64_t GetTimestamp();
    // A black-on-white QR code of `content` filling a picture of exactly `width` × `height`.
    // Throws std::invalid_argument for an empty content or a size below 1 pixel, and
    // std::runtime_error when the content does not fit in a QR code.
    static Engine::Picture GenerateQrImage(const std::string& content, int width, int height);
};

}  // namespace Torvane::Utils
