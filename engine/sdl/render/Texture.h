#pragma once

#include "engine/core/Picture.h"
#include "engine/sdl/render/PixelRect.h"
#include "engine/sdl/render/Pixels.h"

#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

namespace Torvane::Engine::Sdl {

// A picture ready to draw: premultiplied, with halved copies of it (mipmaps, made when first
// needed) so that drawing it small reads an average instead of a few scattered texels, and with
// copies resized to exact sizes for pictures drawn at the same size frame after frame (UI
// backgrounds).
class Texture {
public:
    struct Image {
        int width = 0;
        int height = 0;
        std::vector<Pixel> pixels;
        bool opaque = true;
        // Texels all opaque about the middle of the picture (none when the middle is not): a point
        // whose four taps lie on them reads an opaque colour.
        PixelRect opaqueMiddle;

        const Pixel* Row(int y) const { return pixels.data() + static_cast<std::ptrdiff_t>(y) * width; }
        // The four texels around a point and its weights, as Sample reads them.
        struct Taps {
            Pixel topLeft;
            Pixel topRight;
            Pixel bottomLeft;
            Pixel bottomRight;
            std::uint32_t wx;
            std::uint32_t wy;

            bool IsClear() const { return (topLeft | topRight | bottomLeft | bottomRight) == 0; }
            bool IsOpaque() const { return (topLeft & topRight & bottomLeft & bottomRight) >= 0xFF000000u; }
        };
        // Two points' taps in lanes, the first point's in the low half of each: `top` holds both
        // top-left texels, then both top-right ones, `bottom` the same below; each weight is
        // repeated over its point's four channels.
        struct TapPair {
            Pixels::Lanes::Bytes top;
            Pixels::Lanes::Bytes bottom;
            Pixels::Lanes::Wide wx;
            Pixels::Lanes::Wide wy;

            static TapPair Of(const Taps& p, const Taps& q) {
                return {Pixels::Lanes::Bytes4(p.topLeft, q.topLeft, p.topRight, q.topRight),
                        Pixels::Lanes::Bytes4(p.bottomLeft, q.bottomLeft, p.bottomRight, q.bottomRight),
                        Pixels::Lanes::Halves(p.wx, q.wx), Pixels::Lanes::Halves(p.wy, q.wy)};
            }
            bool IsClear() const {
                const auto words = std::bit_cast<Pixels::Lanes::Quads>(top | bottom);
                return (words[0] | words[1]) == 0;
            }
            bool IsOpaque() const {
                // The four words and-ed together by halves, staying in the vector.
                using Pixels::Lanes::Words;
                const auto words = std::bit_cast<Words>(top & bottom);
                const Words halves = words & __builtin_shufflevector(words, words, 2, 3, 0, 1);
                const Words all = halves & __builtin_shufflevector(halves, halves, 1, 0, 3, 2);
                return all[0] >= 0xFF000000u;
            }
        };
        // Where the texels lie, for a loop to keep at hand: a write to a frame's pixels could
        // otherwise be taken to change them, and have them read again at every pixel.
        struct Texels {
            const Pixel* pixels;
            int width;
            int height;

            // Whether the four texels around the point all lie inside the picture.
            bool HasAllTaps(std::int32_t fx, std::int32_t fy) const {
                // 0 <= f and (f >> 16) + 1 < size, in one unsigned comparison each.
                return static_cast<std::uint32_t>(fx) < static_cast<std::uint32_t>(width - 1) << 16 &&
                       static_cast<std::uint32_t>(fy) < static_cast<std::uint32_t>(height - 1) << 16;
            }
            // The taps of two points that HasAllTaps, each texel row's two texels read at once.
            TapPair InsideTapPairAt(std::int32_t fx, std::int32_t fy, std::int32_t gx, std::int32_t gy) const {
                using namespace Pixels::Lanes;
                const Pixel* p = pixels + static_cast<std::ptrdiff_t>(fy >> 16) * width + (fx >> 16);
                const Pixel* q = pixels + static_cast<std::ptrdiff_t>(gy >> 16) * width + (gx >> 16);
                const auto interleaved = [](const Pixel* first, const Pixel* second) {
                    const Words a = std::bit_cast<Words>(Quads{Load64(first), 0});
                    const Words b = std::bit_cast<Words>(Quads{Load64(second), 0});
                    return std::bit_cast<Bytes>(__builtin_shufflevector(a, b, 0, 4, 1, 5));
                };
                // The four weights worked out side by side, each then doubled into its word's
                // halves and the words repeated: fewer steps than spreading each weight alone.
                const Words places{static_cast<std::uint32_t>(fx), static_cast<std::uint32_t>(gx),
                                   static_cast<std::uint32_t>(fy), static_cast<std::uint32_t>(gy)};
                const Words weights = (places >> 8) & 0xFF;
                const Words doubled = weights | (weights << 16);
                return {interleaved(p, q), interleaved(p + width, q + width),
                        std::bit_cast<Wide>(__builtin_shufflevector(doubled, doubled, 0, 0, 1, 1)),
                        std::bit_cast<Wide>(__builtin_shufflevector(doubled, doubled, 2, 2, 3, 3))};
            }
            Taps TapsAt(std::int32_t fx, std::int32_t fy) const {
                int x0 = fx >> 16;
                int y0 = fy >> 16;
                std::uint32_t wx = (static_cast<std::uint32_t>(fx) >> 8) & 0xFF;
                std::uint32_t wy = (static_cast<std::uint32_t>(fy) >> 8) & 0xFF;
                int x1 = x0 + 1;
                int y1 = y0 + 1;
                if (x0 < 0 || x1 >= width) [[unlikely]] {
                    x0 = x1 = x0 < 0 ? 0 : width - 1;
                    wx = 0;
                }
                if (y0 < 0 || y1 >= height) [[unlikely]] {
                    y0 = y1 = y0 < 0 ? 0 : height - 1;
                    wy = 0;
                }
                const Pixel* row0 = pixels + static_cast<std::ptrdiff_t>(y0) * width;
                const Pixel* row1 = pixels + static_cast<std::ptrdiff_t>(y1) * width;
                return {row0[x0], row0[x1], row1[x0], row1[x1], wx, wy};
            }
        };
        Texels View() const { return {pixels.data(), width, height}; }
        // Bilinear between the four texels around (fx, fy), given in 16.16 fixed point with texel
        // centres on whole numbers; outside the edges the edge texels repeat.
        Pixel Sample(std::int32_t fx, std::int32_t fy) const {
            const Taps taps = View().TapsAt(fx, fy);
            const Pixel topLeft = taps.topLeft;
            if (topLeft == taps.topRight && topLeft == taps.bottomLeft && topLeft == taps.bottomRight) {
                return topLeft;  // one colour all around (clear around a sprite): nothing to mix
            }
            // The four texels' channels spread to 16 bits each in one 64-bit word, so a weighted sum
            // of all four is four multiplies; the weights add up to 256.
            const auto spread = [](Pixel p) {
                return (static_cast<std::uint64_t>(p) & 0x00FF00FFull) |
                       ((static_cast<std::uint64_t>(p) & 0xFF00FF00ull) << 24);
            };
            const std::uint32_t wx = taps.wx;
            const std::uint32_t wy = taps.wy;
            const std::uint32_t both = (wx * wy + 128) >> 8;
            const std::uint64_t sum = spread(topLeft) * (256 - wx - wy + both) + spread(taps.topRight) * (wx - both) +
                                      spread(taps.bottomLeft) * (wy - both) + spread(taps.bottomRight) * both;
            const std::uint64_t channels = (sum >> 8) & 0x00FF00FF00FF00FFull;
            return static_cast<Pixel>(channels & 0x00FF00FFull) | static_cast<Pixel>((channels >> 24) & 0xFF00FF00ull);
        }

        // Two points' samples at once, the first in the low lanes: each as Sample gives it, the
        // channels' weighted sums (at most 255 × 256) fitting a 16-bit lane.
        static Pixels::Lanes::Wide Mix(const TapPair& taps) {
            using namespace Pixels::Lanes;
            const Wide wx = taps.wx;
            const Wide wy = taps.wy;
            const Wide both = (wx * wy + 128) >> 8;
            const Wide sum = Spread(taps.top) * (256 - wx - wy + both) + SpreadHigh(taps.top) * (wx - both) +
                             Spread(taps.bottom) * (wy - both) + SpreadHigh(taps.bottom) * both;
            return sum >> 8;
        }
        static Pixels::Lanes::Wide Mix(const Taps& p, const Taps& q) { return Mix(TapPair::Of(p, q)); }
    };

    explicit Texture(const Picture& picture);

    int Width() const { return _levels.front().width; }
    int Height() const { return _levels.front().height; }
    bool IsOpaque() const { return _levels.front().opaque; }
    const Image& Full() const { return _levels.front(); }
    // The copy to read when one drawn pixel spans `texelsPerPixel` texels of the full picture.
    const Image& LevelFor(float texelsPerPixel) const;
    // That copy inside a frame of kFrame clear texels, made the first time it is asked for, or
    // null for a copy larger than kLargestFramed a side. Read over a pixel's width past its edges,
    // it fades to clear as a shape's edge would: a turned sprite needs no coverage worked out.
    const Image* FramedLevelFor(float texelsPerPixel) const;
    static constexpr int kFrame = 2;
    static constexpr int kLargestFramed = 256;

    // The picture resampled to exactly `width` × `height`, kept while it is asked for (the
    // picture itself at its own size).
    const Image& Resized(int width, int height, std::int64_t frame) const;
    // Forgets resized copies last asked for before `frame`.
    void DropResizedBefore(std::int64_t frame) const;

private:
    // The level LevelFor reads, made with those before it if need be.
    std::size_t LevelIndexFor(float texelsPerPixel) const;

    struct ResizedCopy {
        Image image;
        std::int64_t lastUsed = 0;
    };

    // The picture, then its halved copies, each made the first time it is asked for: a picture
    // only ever drawn at its own size (a screen's background) needs none. Room for every level is
    // reserved up front, so the images handed out stay put.
    mutable std::vector<Image> _levels;
    std::size_t _levelCount = 1;
    // One per level, empty until made.
    mutable std::vector<Image> _framed;
    // Held by pointer: an image handed out stays put while others are added.
    mutable std::vector<std::unique_ptr<ResizedCopy>> _resized;
};

}  // namespace Torvane::Engine::Sdl
