#pragma once

namespace Torvane::Engine {

// A colour with straight alpha, each channel from 0 to 1.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }

    constexpr bool operator==(const Color&) const = default;
};

}  // namespace Torvane::Engine
