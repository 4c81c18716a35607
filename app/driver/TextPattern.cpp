#include "app/driver/TextPattern.h"

#include <regex>
#include <string_view>

namespace Torvane::App::Driver {
namespace {

// The regex compiler copies a repeated atom once per count, and a count near the integer limit is
// undefined behaviour inside it: a larger count than this is refused before it gets there.
constexpr std::size_t kMaxRepetition = 1000;

// Whether a {n}, {n,} or {n,m} of `pattern` counts past kMaxRepetition.
bool RepeatsTooOften(std::string_view pattern) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '\\') {
            ++i;
        } else if (pattern[i] == '{') {
            std::size_t count = 0;
            for (std::size_t k = i + 1; k < pattern.size() && pattern[k] != '}'; ++k) {
                if (pattern[k] == ',') {
                    count = 0;
                } else if (pattern[k] >= '0' && pattern[k] <= '9') {
                    count = count * 10 + static_cast<std::size_t>(pattern[k] - '0');
                    if (count > kMaxRepetition) {
                        return true;
                    }
                } else {
                    break;
                }
            }
        }
    }
    return false;
}

}  // namespace

std::optional<std::string> PatternProblem(const std::string& pattern) {
    if (RepeatsTooOften(pattern)) {
        return "'" + pattern + "' repeats something more than " + std::to_string(kMaxRepetition) + " times";
    }
    try {
        std::regex check(pattern);
    } catch (const std::regex_error& error) {
        return "'" + pattern + "' is not a regular expression (" + error.what() + ")";
    }
    return std::nullopt;
}

bool MatchesTextPattern(const std::string& text, const std::string& pattern) {
    return std::regex_search(text, std::regex(pattern));
}

}  // namespace Torvane::App::Driver
