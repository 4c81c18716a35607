#pragma once

#include "engine/scene/Vector3.h"

namespace Torvane::Engine {

// A rotation. Euler angles are in degrees and apply about z, then x, then y, as phone engines
// do; a positive angle about the up axis turns forward towards the right.
struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float valueX, float valueY, float valueZ, float valueW)
        : x(valueX), y(valueY), z(valueZ), w(valueW) {}

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // The shortest rotation that turns direction `from` onto direction `to`.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    // Looks along `forward` with the up axis as close to `up` as it can be.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    // Along the shorter arc; `t` is clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);

    // Angles in [0, 360) that Euler() turns back into this rotation.
    Vector3 EulerAngles() const;
    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion Normalized() const;

    // `this * other` rotates by `other` first, then by `this`.
    constexpr Quaternion operator*(Quaternion other) const {
        return {w * other.x + x * other.w + y * other.z - z * other.y,
                w * other.y - x * other.z + y * other.w + z * other.x,
                w * other.z + x * other.y - y * other.x + z * other.w,
                w * other.w - x * other.x - y * other.y - z * other.z};
    }
    constexpr Vector3 operator*(Vector3 vector) const {
        // v + 2w(q × v) + 2 q × (q × v), with q the vector part.
        const Vector3 axis{x, y, z};
        const Vector3 twiceCross = Vector3::Cross(axis, vector) * 2.0f;
        return vector + twiceCross * w + Vector3::Cross(axis, twiceCross);
    }
    constexpr bool operator==(const Quaternion&) const = default;
};

}  // namespace Torvane::Engine
