/*
 * Records which item last claimed each pixel of a frame. Start wipes the record, Claim writes a
 * run of one row, and RowFor lets an item look for higher numbers over its pixels. Claims have to
 * come in ascending item order, because Claim overwrites owners without comparing them.
 */
#include "engine/sdl/render/OpaqueCover.h"

namespace Torvane::Engine::Sdl {

void OpaqueCover::Start(int width, int height) {
    if (width != _width || height != _height) {
        _width = width;
        _height = height;
        _owners.assign(static_cast<std::size_t>(width) * height, 0);
        _claimed.assign(static_cast<std::size_t>(height), {});
        return;
    }
    // At an unchanged size only the claimed spans need clearing; the rest is still 0.
    for (int y = 0; y < _height; ++y) {
        Claimed& claimed = _claimed[static_cast<std::size_t>(y)];
        if (claimed.first < claimed.second) {
            std::uint16_t* row = _owners.data() + static_cast<std::ptrdiff_t>(y) * _width;
            std::fill(row + claimed.first, row + claimed.second, 0);
            claimed = {};
        }
    }
}

void OpaqueCover::Claim(int y, int x0, int x1, std::uint32_t item) {
    x0 = std::max(x0, 0);
    x1 = std::min(x1, _width);
    if (item > kLastItem || y < 0 || y >= _height || x0 >= x1) {
        return;
    }
    std::uint16_t* row = _owners.data() + static_cast<std::ptrdiff_t>(y) * _width;
    // Four owners a store: a claim is a sprite's row, and a plain fill goes one at a time.
    const std::uint64_t four = item * 0x0001000100010001ull;
    int x = x0;
    for (; x + 4 <= x1; x += 4) {
        std::memcpy(row + x, &four, sizeof four);
    }
    std::fill(row + x, row + x1, static_cast<std::uint16_t>(item));
    Claimed& claimed = _claimed[static_cast<std::size_t>(y)];
    if (claimed.first < claimed.second) {
        // Claims [2, 5) and [9, 12) join to [2, 12); the gap holds zeros, so clearing it too does
        // no harm.
        claimed.first = std::min(claimed.first, x0);
        claimed.second = std::max(claimed.second, x1);
    } else {
        claimed.first = x0;
        claimed.second = x1;
    }
    claimed.latest = std::max(claimed.latest, item);
}

}  // namespace Torvane::Engine::Sdl
