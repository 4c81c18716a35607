/*
 * Plane vector maths for shapes and gradients; angles come in as degrees and pass through Radians
 * before any trigonometry.
 */
#pragma once

#include "engine/scene/Vector2.h"

#include <cmath>
#include <numbers>

namespace Torvane::ArtGen {

using Engine::Vector2;

inline float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
inline float Length(Vector2 v) { return std::sqrt(Dot(v, v)); }
inline float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

// Angles are in degrees, measured clockwise from +x since y grows downwards on a picture.
inline Vector2 Polar(Vector2 center, float radius, float degrees) {
    const float radians = Radians(degrees);
    return {center.x + radius * std::cos(radians), center.y + radius * std::sin(radians)};
}

// Turning {1, 0} about the origin by 90 degrees gives {0, 1}, which lies below it on the picture.
// Calling it with the negated angle undoes the turn.
inline Vector2 RotatedAbout(Vector2 point, Vector2 pivot, float degrees) {
    const float radians = Radians(degrees);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const Vector2 d = point - pivot;
    return {pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c};
}

}  // namespace Torvane::ArtGen
