/*
 * Compares two decoded pictures pixel by pixel and puts the outcome in words. Compare counts the
 * changed pixels and widens a rectangle around them as it goes; Describe reads that result and
 * tells "nothing changed" by a right edge that lies left of the left one.
 */
#include "tools/shotdiff/ShotComparison.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace Torvane::ShotDiff {

ShotDifference Compare(const Engine::Picture& kept, const Engine::Picture& fresh) {
    if (kept.width != fresh.width || kept.height != fresh.height) {
        return {.sameSize = false, .changedShare = 1.0};
    }
    // Left and top start past the last pixel, while right and bottom start at -1, so the first
    // changed pixel sets all four: a lone one at (10, 20) gives (10, 20)-(10, 20).
    ShotDifference difference{.sameSize = true, .left = kept.width, .top = kept.height};
    std::size_t changed = 0;
    for (int y = 0; y < kept.height; ++y) {
        for (int x = 0; x < kept.width; ++x) {
            const std::uint8_t* a = kept.Pixel(x, y);
            const std::uint8_t* b = fresh.Pixel(x, y);
            bool moved = false;
            for (int channel = 0; channel < 4 && !moved; ++channel) {
                // The bytes are widened to int before subtracting, so the difference can be
                // negative. One of 32 still passes, 33 counts.
                moved = std::abs(a[channel] - b[channel]) > kChannelTolerance;
            }
            if (moved) {
                ++changed;
                difference.left = std::min(difference.left, x);
                difference.top = std::min(difference.top, y);
                difference.right = std::max(difference.right, x);
                difference.bottom = std::max(difference.bottom, y);
            }
        }
    }
    // Restores the empty rectangle, and keeps pictures without pixels from dividing 0 by 0 below.
    if (changed == 0) {
        difference.left = difference.top = 0;
        return difference;
    }
    difference.changedShare = static_cast<double>(changed) / (static_cast<double>(kept.width) * kept.height);
    return difference;
}

std::string Describe(const ShotDifference& difference, const Engine::Picture& kept, const Engine::Picture& fresh) {
    char text[160];
    if (!difference.sameSize) {
        std::snprintf(text, sizeof text, "kept %dx%d, fresh %dx%d", kept.width, kept.height, fresh.width, fresh.height);
    } else if (difference.right < difference.left) {
        std::snprintf(text, sizeof text, "%dx%d, no pixel changed", kept.width, kept.height);
    } else {
        std::snprintf(text, sizeof text, "%dx%d, %.2f %% of the pixels changed, within (%d, %d)-(%d, %d)", kept.width,
                      kept.height, difference.changedShare * 100.0, difference.left, difference.top, difference.right,
                      difference.bottom);
    }
    return text;
}

}  // namespace Torvane::ShotDiff
