/*
 * Box arithmetic for drawing: boxes are grown, moved, joined and clipped by value, and each
 * operation returns a new box. Nothing here puts the edges in order, so a result can be inverted,
 * which IsEmpty reports as empty.
 */
#pragma once

#include "tools/artgen/draw/Geometry.h"

#include <algorithm>

namespace Torvane::ArtGen {

// An axis-aligned box in pixels: where a shape can cover anything.
struct Bounds {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    static Bounds Around(Vector2 center, float halfWidth, float halfHeight) {
        return {center.x - halfWidth, center.y - halfHeight, center.x + halfWidth, center.y + halfHeight};
    }

    bool IsEmpty() const { return right <= left || bottom <= top; }
    Bounds Inflated(float amount) const { return {left - amount, top - amount, right + amount, bottom + amount}; }
    Bounds Translated(Vector2 offset) const {
        return {left + offset.x, top + offset.y, right + offset.x, bottom + offset.y};
    }
    // An empty box is not skipped: joining a default box with one from 10 to 20 gives 0 to 20.
    Bounds United(const Bounds& other) const {
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }
    // Boxes that don't meet give crossed edges: 0 to 10 and 20 to 30 become left 20 and right 10.
    Bounds Intersected(const Bounds& other) const {
        return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                std::min(bottom, other.bottom)};
    }
};

}  // namespace Torvane::ArtGen
