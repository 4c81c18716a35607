/*
 * Turns bytes into hexadecimal text, high digit first: 0x1b becomes "1b".
 */
#include "engine/core/Hex.h"

namespace Torvane::Engine {

void AppendHex(std::string& text, unsigned char byte) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0f];
}

std::string Hex(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    // Unsigned, so 0xff shifts to index 15 and not to a negative one.
    for (const unsigned char byte : bytes) {
        AppendHex(text, byte);
    }
    return text;
}

}  // namespace Torvane::Engine
