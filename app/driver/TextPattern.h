#pragma once

#include <optional>
#include <string>

namespace Torvane::App::Driver {

// The driver's text patterns are ECMAScript regular expressions; this is the one file that
// compiles them, so the regex engine is built once.

// Why `pattern` is not a regular expression; nothing when it is one.
std::optional<std::string> TextPatternError(const std::string& pattern);

// Whether some part of `text` matches `pattern` (a valid one).
bool MatchesTextPattern(const std::string& text, const std::string& pattern);

}  // namespace Torvane::App::Driver
