#pragma once

#include "engine/ui/Geometry.h"

#include <cmath>
#include <numbers>

namespace Torvane::Engine::Sdl {

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty. Composing with * applies the right
// side first, as with matrices.
struct Affine {
    float a = 1;
    float b = 0;
    float c = 0;
    float d = 1;
    float tx = 0;
    float ty = 0;

    static constexpr Affine Translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static constexpr Affine Scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Clockwise on a screen whose y grows downwards.
    static Affine Rotation(float degrees) {
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        const float cos = std::cos(radians);
        const float sin = std::sin(radians);
        return {cos, sin, -sin, cos, 0, 0};
    }

    constexpr Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr UI::Point Apply(UI::Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    constexpr float Determinant() const { return a * d - b * c; }
    // The map back; a map that squashes everything onto a line gives the identity.
    Affine Inverse() const {
        const float det = Determinant();
        if (std::fabs(det) < 1e-12f) {
            return {};
        }
        const float inv = 1 / det;
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
    // No turn and no shear: rectangles stay rectangles along the pixel grid.
    constexpr bool IsAxisAligned() const { return b == 0 && c == 0; }
    // How much lengths grow on average (the square root of the area factor).
    float MeanScale() const { return std::sqrt(std::fabs(Determinant())); }
};

}  // namespace Torvane::Engine::Sdl
