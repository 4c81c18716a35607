#include "engine/scene/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Torvane::Engine {
namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;

float NormalizedDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) {
        wrapped += 360.0f;
    }
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

// A turn about one of the world's axes, which needs no normalising. No turn, the common case
// for two of an Euler's three angles, needs no sine either.
Quaternion AboutWorldAxis(float degrees, Vector3 unitAxis) {
    if (degrees == 0) {
        return Quaternion::Identity();
    }
    const float half = degrees * kRadians * 0.5f;
    const float sine = std::sin(half);
    return {unitAxis.x * sine, unitAxis.y * sine, unitAxis.z * sine, std::cos(half)};
}

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 unit = axis.Normalized();
    const float half = degrees * kRadians * 0.5f;
    const float sine = std::sin(half);
    return {unit.x * sine, unit.y * sine, unit.z * sine, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    return AboutWorldAxis(yDegrees, Vector3::Up()) * AboutWorldAxis(xDegrees, Vector3::Right()) *
           AboutWorldAxis(zDegrees, Vector3::Forward());
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    const float dot = Vector3::Dot(a, b);
    if (dot < -0.999999f) {
        // Opposite directions: half a turn about any axis at right angles to `from`.
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        if (axis.SqrMagnitude() < 1e-6f) {
            axis = Vector3::Cross(Vector3::Up(), a);
        }
        return AngleAxis(180.0f, axis);
    }
    const Vector3 cross = Vector3::Cross(a, b);
    return Quaternion{cross.x, cross.y, cross.z, 1.0f + dot}.Normalized();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0) {
        return Identity();
    }
    Vector3 right = Vector3::Cross(up, f).Normalized();
    if (right.SqrMagnitude() == 0) {
        // Looking straight along `up`: any right axis will do.
        return FromToRotation(Vector3::Forward(), f);
    }
    const Vector3 trueUp = Vector3::Cross(f, right);
    // Rotation matrix with columns right, up, forward, turned into a quaternion.
    const float m00 = right.x, m01 = trueUp.x, m02 = f.x;
    const float m10 = right.y, m11 = trueUp.y, m12 = f.y;
    const float m20 = right.z, m21 = trueUp.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float dot = Dot(a, b);
    if (dot < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    if (dot > 0.9995f) {
        // Nearly the same rotation: a normalised straight line is exact enough and stable.
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
            .Normalized();
    }
    const float angle = std::acos(dot);
    const float sine = std::sin(angle);
    const float wa = std::sin((1 - t) * angle) / sine;
    const float wb = std::sin(t * angle) / sine;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    const float dot = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    return 2.0f * std::acos(dot) * kDegrees;
}

Vector3 Quaternion::EulerAngles() const {
    // Entries of the rotation matrix R = Ry · Rx · Rz that the angles are read from.
    const float m02 = 2 * (x * z + w * y);
    const float m22 = 1 - 2 * (x * x + y * y);
    const float m10 = 2 * (x * y + w * z);
    const float m11 = 1 - 2 * (x * x + z * z);
    const float m12 = 2 * (y * z - w * x);
    const float m00 = 1 - 2 * (y * y + z * z);
    const float m20 = 2 * (x * z - w * y);
    const float sineX = std::clamp(-m12, -1.0f, 1.0f);
    const float angleX = std::asin(sineX);
    float angleY;
    float angleZ;
    if (std::fabs(sineX) < 0.9999f) {
        angleY = std::atan2(m02, m22);
        angleZ = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: y and z turn about the same axis; put it all in y.
        angleY = std::atan2(-m20, m00);
        angleZ = 0;
    }
    return {NormalizedDegrees(angleX * kDegrees), NormalizedDegrees(angleY * kDegrees),
            NormalizedDegrees(angleZ * kDegrees)};
}

Quaternion Quaternion::Normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    if (length < 1e-12f) {
        return Identity();
    }
    return {x / length, y / length, z / length, w / length};
}

}  // namespace Torvane::Engine
