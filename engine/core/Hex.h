#pragma once

#include <string>
#include <string_view>

namespace Torvane::Engine {

// The two lower-case hexadecimal digits of `byte`, appended to `text`.
void AppendHex(std::string& text, unsigned char byte);
// Lower-case hexadecimal digits of `bytes`, two a byte.
std::string Hex(std::string_view bytes);

}  // namespace Torvane::Engine
