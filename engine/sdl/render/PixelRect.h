#pragma once

#include "engine/core/Device.h"

#include <algorithm>
#include <cmath>

namespace Torvane::Engine::Sdl {

// Whole pixels of a frame from (x0, y0) up to, not including, (x1, y1).
struct PixelRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    int Width() const { return x1 - x0; }
    int Height() const { return y1 - y0; }
    bool IsEmpty() const { return x1 <= x0 || y1 <= y0; }

    // The pixels a rectangle touches, any part of them.
    static PixelRect Covering(float left, float top, float right, float bottom) {
        return {static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)),
                static_cast<int>(std::ceil(right)), static_cast<int>(std::ceil(bottom))};
    }
    static PixelRect Covering(const Rect& rect) {
        return Covering(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height);
    }

    friend PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
        PixelRect r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
        if (r.IsEmpty()) {
            return {};
        }
        return r;
    }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

}  // namespace Torvane::Engine::Sdl
