/*
 * Gives the UI its float point and size types, plus small pure functions over rectangles held as a
 * top-left corner and an extent.
 */
#pragma once

#include "engine/core/Device.h"

#include <algorithm>

namespace Torvane::Engine::UI {

// A point in panel pixels (or screen pixels where a name says so), y growing downwards.
struct Point {
    float x = 0;
    float y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    float width = 0;
    float height = 0;

    friend bool operator==(const Size&, const Size&) = default;
};

// The right and bottom edges lie outside, so boxes that only touch never share a point: a rect at
// x 0 with width 10 holds 9.9 but not 10.
inline bool Contains(const Rect& rect, Point point) {
    return point.x >= rect.x && point.y >= rect.y && point.x < rect.x + rect.width && point.y < rect.y + rect.height;
}

inline Point Centre(const Rect& rect) { return {rect.x + rect.width / 2, rect.y + rect.height / 2}; }

inline bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Rects that do not overlap give a zero extent instead of a negative one: spans 0 to 10 and 20 to
// 30 give left 20 and width 0.
inline Rect Intersect(const Rect& a, const Rect& b) {
    const float left = std::max(a.x, b.x);
    const float top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float bottom = std::min(a.y + a.height, b.y + b.height);
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

}  // namespace Torvane::Engine::UI
