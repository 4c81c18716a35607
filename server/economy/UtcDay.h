#pragma once

#include <cstdint>
#include <string>

namespace Torvane::DevServer {

// One day of the server's clock in UTC, from midnight to midnight: what daily limits and the
// daily missions count in.
struct UtcDay {
    static constexpr std::int64_t kSeconds = 86400;

    std::int64_t number = 0;  // days since 1970-01-01

    static UtcDay Of(std::int64_t unixSeconds) {
        // Rounded down, for moments before 1970 too.
        const std::int64_t days = unixSeconds / kSeconds;
        return {unixSeconds % kSeconds < 0 ? days - 1 : days};
    }

    std::int64_t Start() const { return number * kSeconds; }
    std::int64_t End() const { return Start() + kSeconds; }
    // "2026-12-26".
    std::string Datestamp() const;
};

}  // namespace Torvane::DevServer
