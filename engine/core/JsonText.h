#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <string_view>

namespace Torvane::Engine {

// How deep the arrays and objects of a JSON text from outside may nest. The JSON values copy and
// compare themselves recursively, once per level, so a text nested thousands deep would overflow
// the stack; nothing this game reads or writes comes near this.
inline constexpr int kMaxJsonDepth = 64;

// A text that is not JSON, or nests deeper than kMaxJsonDepth. The text never quotes the input,
// which may hold a login token.
class JsonTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whether the arrays and objects of `text` nest deeper than `depth`, counted outside strings
// without building anything.
bool NestsDeeperThan(std::string_view text, int depth);

// Reads JSON from outside (a request, a reply, a file): refuses a text nested deeper than
// kMaxJsonDepth, building nothing deeper. Throws JsonTextError. A text in the plain form is read
// by ReadPlainJson; anything else, and every error, is the parser's.
nlohmann::ordered_json ParseJson(std::string_view text);

// What `value.dump(2)` writes, several times faster for plain text: the library's serializer
// takes every character of a string through its UTF-8 decoder. Throws its type_error for a string
// that is not UTF-8, as dump() does.
std::string DumpIndented(const nlohmann::ordered_json& value);

}  // namespace Torvane::Engine
