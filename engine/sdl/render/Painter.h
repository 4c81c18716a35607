#pragma once

#include "engine/sdl/render/Affine.h"
#include "engine/sdl/render/Frame.h"
#include "engine/sdl/render/OpaqueCover.h"
#include "engine/sdl/render/PixelRect.h"
#include "engine/sdl/render/Pixels.h"
#include "engine/sdl/render/Texture.h"
#include "engine/ui/FontMetrics.h"

#include <array>
#include <cstdint>

namespace Torvane::Engine::Sdl {

// The drawing primitives of the renderer, on one frame and inside a clip rectangle. Shapes are
// given in a space of their own and mapped onto the frame by an affine transform; edges are
// antialiased. Straight transforms take fast paths: spans filled at once, pictures drawn from
// copies resized to the exact size when they land on whole pixels.
class Painter {
public:
    // `frameNumber` tells the texture caches which copies are still in use.
    Painter(Frame& frame, std::int64_t frameNumber);

    Frame& Target() { return _frame; }
    const PixelRect& Clip() const { return _clip; }
    // Limited to the frame.
    void SetClip(const PixelRect& clip) { _clip = Intersect(clip, _frame.Bounds()); }

    // A rectangle with corners rounded by `radius` (in the rectangle's own units).
    void FillRect(const Affine& transform, const Rect& rect, float radius, Pixel colour);
    // The band between the rectangle and the same one moved in by `widths` (left, top, right,
    // bottom), its inner corners rounded by what the widths leave of the radius.
    void StrokeRect(const Affine& transform, const Rect& rect, float radius, const std::array<float, 4>& widths,
                    Pixel colour);
    // The texture stretched over the rectangle, clipped to its round corners, times `tint`
    // (premultiplied; opaque white draws the picture as it is).
    void DrawTexture(const Affine& transform, const Rect& rect, float radius, const Texture& texture, Pixel tint);
    // Claims in `cover` for `item` pixels that DrawTexture with the same arguments and square
    // corners paints opaque for sure, inside the clip as it is.
    void ClaimOpaque(OpaqueCover& cover, std::uint32_t item, const Affine& transform, const Rect& rect,
                     const Texture& texture, Pixel tint);
    // From now on what is drawn is drawn as `item`: sampled pictures leave out what `cover` gives
    // to later items (with no cover, nothing is left out).
    void DrawAs(const OpaqueCover* cover, std::uint32_t item) {
        _cover = cover;
        _item = item;
    }
    // A glyph's coverage in `colour`, its top-left pixel at (x, y) of the frame.
    void DrawGlyph(const UI::GlyphBitmap& glyph, int x, int y, Pixel colour);
    // A glyph mapped by `transform` from its bitmap's pixels (top-left at 0, 0) to the frame.
    void DrawGlyph(const UI::GlyphBitmap& glyph, const Affine& transform, Pixel colour);

private:
    struct Shape {
        Rect rect;
        float radius = 0;
    };
    // How a picture is read for a rectangle: copied from a copy at the drawn size whose top-left
    // texel lands on (left, top), or sampled through `toTexel` (frame pixels to texels, texel
    // centres on whole numbers) from a level, or from a framed level that fades out at the edges
    // by itself.
    struct TextureRead {
        enum class Way : std::uint8_t { Copy, Framed, Sampled };
        Way way;
        const Texture::Image* image;
        Affine toTexel;
        int left = 0;
        int top = 0;
    };
    TextureRead ReadOf(const Affine& transform, const Rect& rect, float radius, const Texture& texture) const;
    // Calls `paint.Blend(pixel, x, y, coverage)` for every pixel of the clip that `outer` minus
    // `hole` covers in part, `coverage()` giving how much (the paint asks only where it has
    // something to draw), and `paint.Span(row, x0, x1, y)` for runs it covers whole.
    template <class Paint>
    void Raster(const Affine& transform, const Shape& outer, const Shape* hole, Paint& paint);
    template <class Paint>
    void RasterStraight(const Affine& transform, const Shape& outer, const Shape* hole, Paint& paint);
    template <class Paint>
    void RasterTransformed(const Affine& transform, const Shape& outer, const Shape* hole, Paint& paint);
    // `paint.Span` over every pixel of the clip whose centre lies within half a pixel of the turned
    // rectangle: for paints that fade out by themselves at its edges.
    template <class Paint>
    void RasterWhole(const Affine& transform, const Rect& rect, Paint& paint);
    bool CoversNothing(const Affine& transform, const Rect& rect) const;
    // The pixels of the clip that the rectangle mapped by `transform` may touch.
    PixelRect TurnedBox(const Affine& transform, const Rect& rect) const;

    Frame& _frame;
    std::int64_t _frameNumber;
    PixelRect _clip;
    const OpaqueCover* _cover = nullptr;
    std::uint32_t _item = 0;
};

}  // namespace Torvane::Engine::Sdl
