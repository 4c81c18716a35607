#include "app/driver/TextPattern.h"

#include <regex>

namespace Torvane::App::Driver {

std::optional<std::string> TextPatternError(const std::string& pattern) {
    try {
        std::regex check(pattern);
    } catch (const std::regex_error& error) {
        return error.what();
    }
    return std::nullopt;
}

bool MatchesTextPattern(const std::string& text, const std::string& pattern) {
    return std::regex_search(text, std::regex(pattern));
}

}  // namespace Torvane::App::Driver
