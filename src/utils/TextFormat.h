#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Torvane::Utils {

// Texts the views fill in, written the same whatever the device's locale.
class TextFormat {
public:
    TextFormat() = delete;

    // A composite format text: each "{N}" becomes the Nth argument; a placeholder without an
    // argument, or anything else in braces, stays as written.
    static std::string Composite(std::string_view format, const std::vector<std::string>& arguments);
    // The shortest decimal text, with a dot and never an exponent, that reads back as the same
    // float: 0.1, 1000, 12.5, 0.0001.
    static std::string Shortest(float value);
    // The text with its ASCII letters in upper case: a token symbol shown as its unit.
    static std::string Upper(std::string_view text);
    // A count and its noun, "s" added for any count but one: "1 card", "5 cards", "0 cards".
    static std::string Quantity(std::int64_t count, std::string_view noun);
};

}  // namespace Torvane::Utils
