#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace Torvane::Engine {

// The number that the whole of `text` spells in std::from_chars' form (no spaces, no '+'), or
// nothing for any other text, a partial one, or one out of T's range.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    if (text.empty() || error != std::errc() || end != last) {
        return std::nullopt;
    }
    return value;
}

}  // namespace Torvane::Engine
