#pragma once

#include <optional>
#include <string>

namespace Torvane::App::Driver {

// The driver's text patterns are ECMAScript regular expressions; this is the one file that
// compiles them, so the regex engine is built once.

// Why `pattern` cannot serve as a text~= pattern of a selector or a condition, or nothing.
std::optional<std::string> PatternProblem(const std::string& pattern);

// Whether some part of `text` matches `pattern` (one without a problem).
bool MatchesTextPattern(const std::string& text, const std::string& pattern);

}  // namespace Torvane::App::Driver
