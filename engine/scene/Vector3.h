/*
 * The vector arithmetic that the scene's positions, directions and scales rest on. It is a plain
 * value: the operators return new vectors, and the compound ones assign the result of the simple
 * ones. Length, distance and normalizing build on SqrMagnitude and are not constexpr, as they need
 * a square root.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace Torvane::Engine {

// A point, direction or scale in the world: x to the right, y up, z forward (into the screen).
struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float valueX, float valueY, float valueZ) : x(valueX), y(valueY), z(valueZ) {}

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Left() { return {-1, 0, 0}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Down() { return {0, -1, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Back() { return {0, 0, -1}; }

    constexpr Vector3 operator+(Vector3 other) const { return {x + other.x, y + other.y, z + other.z}; }
    constexpr Vector3 operator-(Vector3 other) const { return {x - other.x, y - other.y, z - other.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
    constexpr Vector3 operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor}; }
    constexpr Vector3& operator+=(Vector3 other) { return *this = *this + other; }
    constexpr Vector3& operator-=(Vector3 other) { return *this = *this - other; }
    constexpr Vector3& operator*=(float factor) { return *this = *this * factor; }
    // Exact, component by component, with no tolerance for rounding.
    constexpr bool operator==(const Vector3&) const = default;

    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Spares the square root where lengths are only compared; the limit must then be squared too,
    // so 0.01 becomes 1e-4.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    // The zero vector stays zero.
    Vector3 Normalized() const {
        // Lengths up to 1e-12 count as zero, which avoids dividing by nothing.
        const float length = Magnitude();
        return length > 1e-12f ? *this / length : Zero();
    }
    // The largest by sign, not by size: (-5, 1, 2) gives 2.
    constexpr float MaxComponent() const { return std::max({x, y, z}); }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, as swapping the two flips the result: Right crossed with Up is Forward, Up
    // crossed with Right is Back.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // Component by component.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Chosen for each axis separately, so the result may be neither input: (1, 5, 0) and (3, 2, 4)
    // give (1, 2, 0).
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
    }
    static Vector3 Abs(Vector3 a) { return {std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    // Not clamped: an ease that overshoots carries the point past `b`.
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
};

constexpr Vector3 operator*(float factor, Vector3 vector) { return vector * factor; }

}  // namespace Torvane::Engine
