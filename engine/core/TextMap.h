#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Torvane::Engine {

// Hashes text the same whether it is held as a string or only viewed.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// A map keyed by text that is looked up by a view of it, without making a string of it.
template <class Value>
using TextMap = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;

}  // namespace Torvane::Engine
