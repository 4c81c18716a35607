/*
 * Formats a day number as a calendar date through std::chrono, so leap years need no arithmetic
 * here: day 0 gives "1970-01-01".
 */
#include "server/economy/UtcDay.h"

#include <chrono>
#include <cstdio>

namespace Torvane::DevServer {

std::string UtcDay::Datestamp() const {
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{number}}};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

}  // namespace Torvane::DevServer
