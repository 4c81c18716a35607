#pragma once

#include "engine/core/Color.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace Torvane::Engine::Sdl {

// A pixel is one 32-bit word with red in the lowest byte, so in memory it reads R, G, B, A like a
// Picture. Everything drawn is premultiplied by its alpha, which keeps blending to one multiply.
using Pixel = std::uint32_t;
static_assert(std::endian::native == std::endian::little, "pixels are laid out for a little-endian machine");

namespace Pixels {

constexpr Pixel kRedBlueMask = 0x00FF00FF;
constexpr Pixel kGreenAlphaMask = 0xFF00FF00;

constexpr Pixel Pack(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    return r | (g << 8) | (b << 16) | (a << 24);
}
constexpr std::uint32_t Red(Pixel p) { return p & 0xFF; }
constexpr std::uint32_t Green(Pixel p) { return (p >> 8) & 0xFF; }
constexpr std::uint32_t Blue(Pixel p) { return (p >> 16) & 0xFF; }
constexpr std::uint32_t Alpha(Pixel p) { return p >> 24; }

// Every channel times `factor`/255 (factor 0 to 255), rounded; two channels per multiply.
constexpr Pixel Scale(Pixel p, std::uint32_t factor) {
    std::uint32_t rb = (p & kRedBlueMask) * factor + 0x00800080;
    rb = ((rb + ((rb >> 8) & kRedBlueMask)) >> 8) & kRedBlueMask;
    std::uint32_t ga = ((p >> 8) & kRedBlueMask) * factor + 0x00800080;
    ga = (ga + ((ga >> 8) & kRedBlueMask)) & kGreenAlphaMask;
    return rb | ga;
}

// `source` (premultiplied) drawn over `target`; opaque and clear sources need no mixing.
constexpr Pixel Over(Pixel target, Pixel source) {
    const std::uint32_t alpha = Alpha(source);
    if (alpha == 255) {
        return source;
    }
    return alpha == 0 && source == 0 ? target : source + Scale(target, 255 - alpha);
}

// `count` pixels from `row` set to `colour`: one pixel, then copies of what is set, doubling
// (a plain loop of 32-bit stores is far slower than copying memory).
inline void FillSpan(Pixel* row, std::size_t count, Pixel colour) {
    if (count == 0) {
        return;
    }
    row[0] = colour;
    for (std::size_t filled = 1; filled < count; filled *= 2) {
        std::memcpy(row + filled, row, std::min(filled, count - filled) * sizeof(Pixel));
    }
}

// Spans are blended two pixels at a time, their eight channels as the 16-bit lanes of one vector;
// each lane is worked out as Scale and Over work out a channel, so the pixels come out the same.
namespace Lanes {

using Wide = std::uint16_t __attribute__((vector_size(16)));
using Narrow = std::uint8_t __attribute__((vector_size(8)));
using Bytes = std::uint8_t __attribute__((vector_size(16)));
using Words = std::uint32_t __attribute__((vector_size(16)));
using Quads = std::uint64_t __attribute__((vector_size(16)));

// The low eight bytes of `bytes` spread to lanes, interleaved with zeros: one unpacking, where a
// conversion of eight bytes takes the compiler several shuffles.
inline Wide Spread(Bytes bytes) {
    const Bytes spread =
        __builtin_shufflevector(bytes, Bytes{}, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
    return std::bit_cast<Wide>(spread);
}
// The high eight bytes of `bytes` spread to lanes.
inline Wide SpreadHigh(Bytes bytes) {
    const Bytes spread =
        __builtin_shufflevector(bytes, Bytes{}, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
    return std::bit_cast<Wide>(spread);
}
// Two pixels from memory as one word, the first low.
inline std::uint64_t Load64(const Pixel* pair) {
    std::uint64_t both = 0;
    std::memcpy(&both, pair, sizeof both);
    return both;
}
inline Wide Load(const Pixel* pair) { return Spread(std::bit_cast<Bytes>(Quads{Load64(pair), 0})); }
// Four pixels as the bytes of one vector, in order.
inline Bytes Bytes4(Pixel a, Pixel b, Pixel c, Pixel d) { return std::bit_cast<Bytes>(Words{a, b, c, d}); }
// Two pixels in lanes, the first low.
inline Wide Of(Pixel first, Pixel second) { return Spread(Bytes4(first, second, 0, 0)); }
// `first` in the low four lanes, `second` in the high four.
inline Wide Halves(std::uint32_t first, std::uint32_t second) {
    return __builtin_shufflevector(Wide{} + static_cast<std::uint16_t>(first),
                                   Wide{} + static_cast<std::uint16_t>(second), 0, 1, 2, 3, 8, 9, 10, 11);
}
inline void Store(Pixel* pair, Wide lanes) {
    const Narrow bytes = __builtin_convertvector(lanes, Narrow);
    std::memcpy(pair, &bytes, sizeof bytes);
}
// The pixel in the low lanes alone.
inline void StoreFirst(Pixel* pixel, Wide lanes) {
    const Narrow bytes = __builtin_convertvector(lanes, Narrow);
    std::memcpy(pixel, &bytes, sizeof(Pixel));
}
// Every lane times its `factor`/255, rounded.
inline Wide Scale(Wide lanes, Wide factor) {
    const Wide v = lanes * factor + 128;
    return (v + (v >> 8)) >> 8;
}

// `add` (premultiplied) drawn over `target`, as Over draws each pixel.
inline Wide Over(Wide target, Wide add) {
    return add + Scale(target, 255 - __builtin_shufflevector(add, add, 3, 3, 3, 3, 7, 7, 7, 7));
}

}  // namespace Lanes

// `colour` (premultiplied) over the `count` pixels from `row`.
inline void OverSpan(Pixel* row, int count, Pixel colour) {
    const Lanes::Wide add = Lanes::Of(colour, colour);
    const auto keep = static_cast<std::uint16_t>(255 - Alpha(colour));
    const Lanes::Wide factor = Lanes::Wide{} + keep;
    int x = 0;
    for (; x + 2 <= count; x += 2) {
        Lanes::Store(row + x, add + Lanes::Scale(Lanes::Load(row + x), factor));
    }
    if (x < count) {
        row[x] = colour + Scale(row[x], keep);
    }
}

// The `count` premultiplied pixels from `source`, each through `tint` (which maps a pixel and
// a pair of them in lanes alike), over those from `row`.
template <class Tint>
void OverSpan(Pixel* row, const Pixel* source, int count, const Tint& tint) {
    int x = 0;
    for (; x + 2 <= count; x += 2) {
        Lanes::Store(row + x, Lanes::Over(Lanes::Load(row + x), tint(Lanes::Load(source + x))));
    }
    if (x < count) {
        const Pixel add = tint(source[x]);
        row[x] = add + Scale(row[x], 255 - Alpha(add));
    }
}

// Channel by channel product of two premultiplied pixels: a picture tinted by a colour.
constexpr Pixel Modulate(Pixel p, Pixel tint) {
    const auto channel = [](std::uint32_t a, std::uint32_t b) { return (a * b + 255) >> 8; };
    return Pack(channel(Red(p), Red(tint)), channel(Green(p), Green(tint)), channel(Blue(p), Blue(tint)),
                channel(Alpha(p), Alpha(tint)));
}

// A straight colour (channels 0 to 1) with its alpha times `opacity`, premultiplied.
inline Pixel Premultiplied(float r, float g, float b, float a, float opacity = 1) {
    const float alpha = std::clamp(a * opacity, 0.0f, 1.0f);
    const auto channel = [alpha](float c) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * alpha * 255));
    };
    return Pack(channel(r), channel(g), channel(b), static_cast<std::uint32_t>(std::lround(alpha * 255)));
}

inline Pixel Premultiplied(const Color& colour, float opacity = 1) {
    return Premultiplied(colour.r, colour.g, colour.b, colour.a, opacity);
}

// A straight RGBA byte quadruple, premultiplied.
constexpr Pixel PremultipliedBytes(const std::uint8_t* rgba) {
    const std::uint32_t a = rgba[3];
    const auto channel = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return Pack(channel(rgba[0]), channel(rgba[1]), channel(rgba[2]), a);
}

// Coverage from a signed distance in pixels (negative inside), 0 to 255.
inline std::uint32_t CoverageFromDistance(float distance) {
    const float coverage = 0.5f - distance;
    if (coverage <= 0) {
        return 0;
    }
    return coverage >= 1 ? 255 : static_cast<std::uint32_t>(coverage * 255 + 0.5f);
}

}  // namespace Pixels
}  // namespace Torvane::Engine::Sdl
