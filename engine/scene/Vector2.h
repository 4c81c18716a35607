/*
 * A small value type for plane arithmetic, usable in constant expressions except for its length,
 * which needs a square root.
 */
#pragma once

#include <cmath>

namespace Torvane::Engine {

// A point or direction on the screen or in a plane.
struct Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float valueX, float valueY) : x(valueX), y(valueY) {}

    constexpr Vector2 operator+(Vector2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vector2 operator-(Vector2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float factor) const { return {x * factor, y * factor}; }
    // The divisor is not checked, so callers must rule out zero.
    constexpr Vector2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vector2& operator+=(Vector2 other) { return *this = *this + other; }
    constexpr Vector2& operator-=(Vector2 other) { return *this = *this - other; }
    // Compares exactly, without tolerance: results reached by different calculations may differ in
    // their last bits and so be unequal.
    constexpr bool operator==(const Vector2&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
};

}  // namespace Torvane::Engine
