#pragma once

namespace Torvane::Engine {

// A colour with straight (not premultiplied) alpha, each channel from 0 to 1. A default colour is
// clear: styles start without one, and whoever tints says so (White()).
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    static constexpr Color Black(float alpha = 1) { return {0, 0, 0, alpha}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace Torvane::Engine
