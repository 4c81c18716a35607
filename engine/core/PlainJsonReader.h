#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace Torvane::Engine {

// A fast reader for JSON as servers and dump() write it. nlohmann's parser goes through its lexer
// one character at a time into a token buffer; this reader takes strings and numbers from the text
// in one piece. It reads the very value the parser reads, or nothing: for a text that is no JSON,
// nests deeper than `maxDepth`, or holds what it leaves to the parser (escapes in strings, integers
// beyond 64 bits, numbers beyond a double's range, a byte order mark).
std::optional<nlohmann::ordered_json> ReadPlainJson(std::string_view text, int maxDepth);

}  // namespace Torvane::Engine
