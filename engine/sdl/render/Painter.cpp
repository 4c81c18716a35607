#include "engine/sdl/render/Painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

namespace Torvane::Engine::Sdl {
namespace {

using namespace Pixels;

constexpr float kFixedOne = 65536.0f;
constexpr Pixel kOpaqueWhite = 0xFFFFFFFF;

// Signed distance from (px, py) to a rounded rectangle given by its centre, half size and corner
// radius; negative inside.
float RoundedRectDistance(float px, float py, float cx, float cy, float hx, float hy, float radius) {
    const float qx = std::fabs(px - cx) - (hx - radius);
    const float qy = std::fabs(py - cy) - (hy - radius);
    const float ox = std::max(qx, 0.0f);
    const float oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// A rounded rectangle in frame pixels, for transforms that keep it straight.
struct FrameShape {
    float left;
    float top;
    float right;
    float bottom;
    float radius;

    float CentreX() const { return (left + right) / 2; }
    float CentreY() const { return (top + bottom) / 2; }

    std::uint32_t Coverage(int x, int y) const {
        return CoverageFromDistance(RoundedRectDistance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f,
                                                        CentreX(), CentreY(), (right - left) / 2, (bottom - top) / 2,
                                                        radius));
    }
    // The pixels of row y that the shape covers whole, [x0, x1).
    void FullSpan(int y, int& x0, int& x1) const {
        const auto rowTop = static_cast<float>(y);
        const float rowBottom = rowTop + 1;
        if (rowTop < top || rowBottom > bottom) {
            x0 = x1 = 0;
            return;
        }
        const float inset = rowTop < top + radius || rowBottom > bottom - radius ? radius : 0.0f;
        x0 = static_cast<int>(std::ceil(left + inset));
        x1 = std::max(x0, static_cast<int>(std::floor(right - inset)));
    }
    // The pixels of row y that it touches at all, [x0, x1).
    void TouchedSpan(int y, int& x0, int& x1) const {
        if (static_cast<float>(y) + 1 <= top || static_cast<float>(y) >= bottom) {
            x0 = x1 = 0;
            return;
        }
        x0 = static_cast<int>(std::floor(left));
        x1 = static_cast<int>(std::ceil(right));
    }
};

FrameShape MapStraight(const Affine& t, const Rect& rect, float radius) {
    const float x0 = t.a * rect.x + t.tx;
    const float x1 = t.a * (rect.x + rect.width) + t.tx;
    const float y0 = t.d * rect.y + t.ty;
    const float y1 = t.d * (rect.y + rect.height) + t.ty;
    FrameShape shape{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1), 0};
    const float limit = std::min(shape.right - shape.left, shape.bottom - shape.top) / 2;
    shape.radius = std::clamp(radius * std::min(std::fabs(t.a), std::fabs(t.d)), 0.0f, limit);
    return shape;
}

// Prescaled to 16.16 fixed point, the form Texture::Image::Sample reads.
Affine ToFixed(const Affine& m) {
    return {m.a * kFixedOne, m.b * kFixedOne, m.c * kFixedOne, m.d * kFixedOne, m.tx * kFixedOne, m.ty * kFixedOne};
}

// What a tint does to each texel: nothing, a fade, or a colour. Each kind maps a pixel and a pair
// of them in lanes alike.
struct NoTint {
    Pixel operator()(Pixel p) const { return p; }
    Lanes::Wide operator()(Lanes::Wide pair) const { return pair; }
};
struct FadeTint {
    std::uint16_t alpha;
    Lanes::Wide lanes;  // the alpha in every lane

    Pixel operator()(Pixel p) const { return Scale(p, alpha); }
    Lanes::Wide operator()(Lanes::Wide pair) const { return Lanes::Scale(pair, lanes); }
};
struct ColourTint {
    Pixel tint;
    Lanes::Wide lanes;  // the tint's channels, twice

    Pixel operator()(Pixel p) const { return Modulate(p, tint); }
    Lanes::Wide operator()(Lanes::Wide pair) const { return (pair * lanes + 255) >> 8; }  // as Modulate
};

class Tint {
public:
    explicit Tint(Pixel tint) : _tint(tint) {
        const bool grey = Red(tint) == Alpha(tint) && Green(tint) == Alpha(tint) && Blue(tint) == Alpha(tint);
        _kind = tint == kOpaqueWhite ? Kind::None : grey ? Kind::Fade : Kind::Colour;
    }
    bool IsNone() const { return _kind == Kind::None; }
    // `body` called with the tint of its own kind, so that a loop over pixels does not ask which
    // kind it is at every pixel.
    template <class Body>
    auto Apply(const Body& body) const {
        switch (_kind) {
            case Kind::None: break;
            case Kind::Fade: {
                const auto alpha = static_cast<std::uint16_t>(Alpha(_tint));
                return body(FadeTint{alpha, Lanes::Wide{} + alpha});
            }
            case Kind::Colour: return body(ColourTint{_tint, Lanes::Of(_tint, _tint)});
        }
        return body(NoTint{});
    }
    Pixel operator()(Pixel p) const {
        return Apply([p](const auto& tint) { return tint(p); });
    }

private:
    enum class Kind { None, Fade, Colour };
    Pixel _tint;
    Kind _kind;
};

// `colour` drawn over `target` as far as the shape covers its pixel; a clear colour (most texels
// of a sprite's edge) needs no coverage worked out.
template <class Coverage>
void BlendCovered(Pixel& target, Pixel colour, const Coverage& coverage) {
    if (colour == 0) {
        return;
    }
    if (const std::uint32_t c = coverage(); c != 0) {
        target = Over(target, c == 255 ? colour : Scale(colour, c));
    }
}

struct SolidPaint {
    Pixel colour;

    template <class Coverage>
    void Blend(Pixel& target, int, int, const Coverage& coverage) const {
        BlendCovered(target, colour, coverage);
    }
    void Span(Pixel* row, int x0, int x1, int) const {
        if (Alpha(colour) == 255) {
            FillSpan(row + x0, static_cast<std::size_t>(x1 - x0), colour);
            return;
        }
        OverSpan(row + x0, x1 - x0, colour);
    }
};

// Where the centre of frame pixel (x, y) lands on the texels under `toTexel` (fixed point); a span
// steps from there by the map's whole fixed-point steps.
struct TexelPlace {
    std::int32_t x;
    std::int32_t y;

    TexelPlace(const Affine& toTexel, int frameX, int frameY) {
        const float px = static_cast<float>(frameX) + 0.5f;
        const float py = static_cast<float>(frameY) + 0.5f;
        x = static_cast<std::int32_t>(toTexel.a * px + toTexel.c * py + toTexel.tx);
        y = static_cast<std::int32_t>(toTexel.b * px + toTexel.d * py + toTexel.ty);
    }
};

// A row of which nothing is hidden, for span loops that need not ask at every pair.
struct Unhidden {
    static bool Hides(int) { return false; }
    static bool HidesPair(int) { return false; }
    static int HiddenRunFrom(int, int) { return 0; }
};

// How far outside a turned rectangle, in its own units, RasterWhole reaches: pixel centres within
// half a pixel, and a little more for rounding.
float WholeMargin(const Affine& transform) { return 0.5f / transform.MeanScale() * 1.02f; }

// Whether every pixel RasterWhole visits for the rectangle reads all four taps inside its framed
// level: the band it adds around the picture stays inside the clear frame on both axes, with room
// for the fixed-point steps' stray.
bool TapsStayInFrame(const Affine& transform, const Rect& rect, const Texture::Image& framed) {
    constexpr float kRoom = Texture::kFrame - 0.5f - 1.0f / 16;
    const float margin = WholeMargin(transform);
    const auto texelsPerUnit = [](int framedSize, float size) {
        return static_cast<float>(framedSize - 2 * Texture::kFrame) / size;
    };
    return margin * texelsPerUnit(framed.width, rect.width) < kRoom &&
           margin * texelsPerUnit(framed.height, rect.height) < kRoom;
}

// A texture read through a map from frame pixel centres to texels (fixed point), through a tint
// of one kind, leaving out the pixels that later items cover (when there is a cover). With
// `tapsInside` every place a span reads has its four taps inside the picture.
template <class Kind>
class SampledPaint {
public:
    SampledPaint(const Texture::Image& image, const Affine& toTexel, const Kind& tint, const OpaqueCover* cover,
                 std::uint32_t item, bool tapsInside)
        : _image(image),
          _texels(image.View()),
          _toTexel(toTexel),
          _stepX(static_cast<std::int32_t>(toTexel.a)),
          _stepY(static_cast<std::int32_t>(toTexel.b)),
          _tint(tint),
          _cover(cover),
          _item(item),
          _tapsInside(tapsInside) {}

    template <class Coverage>
    void Blend(Pixel& target, int x, int y, const Coverage& coverage) const {
        const TexelPlace place(_toTexel, x, y);
        BlendCovered(target, _tint(_image.Sample(place.x, place.y)), coverage);
    }
    void Span(Pixel* row, int x0, int x1, int y) const {
        const TexelPlace start(_toTexel, x0, y);
        std::int32_t fx = start.x;
        std::int32_t fy = start.y;
        const std::int32_t stepX = _stepX;
        const std::int32_t stepY = _stepY;
        const Kind tinted = _tint;  // copies of their own, kept at hand while the frame is written
        const Texture::Image::Texels texels = _texels;
        const OpaqueCover::Row covered = _cover != nullptr ? _cover->RowFor(y, _item) : OpaqueCover::Row();
        int x = x0;
        // Two pixels at a time, as OverSpan blends them; where all their texels are clear (around
        // a sprite) or a later item hides them nothing changes.
        const auto pairs = [&](const auto& tapPairAt, const auto& hidden) {
            for (; x + 2 <= x1; x += 2, fx += 2 * stepX, fy += 2 * stepY) {
                if (hidden.HidesPair(x)) {
                    const int passed = hidden.HiddenRunFrom(x + 2, x1);
                    x += passed;
                    fx += passed * stepX;
                    fy += passed * stepY;
                    continue;
                }
                const Texture::Image::TapPair taps = tapPairAt(fx, fy, fx + stepX, fy + stepY);
                if (taps.IsClear()) {
                    continue;
                }
                const Lanes::Wide mixed = tinted(Texture::Image::Mix(taps));
                if constexpr (std::is_same_v<Kind, NoTint>) {
                    if (taps.IsOpaque()) {
                        Lanes::Store(row + x, mixed);  // covers what is there
                        continue;
                    }
                }
                Lanes::Store(row + x, Lanes::Over(Lanes::Load(row + x), mixed));
            }
            // The last pixel of an odd span goes alone, mixed in the low lanes of a pair of itself.
            if (x < x1 && !hidden.Hides(x)) {
                const Texture::Image::TapPair taps = tapPairAt(fx, fy, fx, fy);
                if (!taps.IsClear()) {
                    const Lanes::Wide mixed = tinted(Texture::Image::Mix(taps));
                    Lanes::StoreFirst(row + x, Lanes::Over(Lanes::Of(row[x], 0), mixed));
                }
            }
        };
        const auto rowOf = [&](const auto& tapPairAt) {
            if (covered.IsBare()) {
                pairs(tapPairAt, Unhidden{});
            } else {
                pairs(tapPairAt, covered);
            }
        };
        // The points move in a straight line: when both ends read texels inside the picture, all do.
        const int last = x1 - 1 - x0;
        if (_tapsInside || (texels.HasAllTaps(fx, fy) && texels.HasAllTaps(fx + last * stepX, fy + last * stepY))) {
            rowOf([&](std::int32_t u, std::int32_t v, std::int32_t s, std::int32_t t) {
                return texels.InsideTapPairAt(u, v, s, t);
            });
        } else {
            rowOf([&](std::int32_t u, std::int32_t v, std::int32_t s, std::int32_t t) {
                return Texture::Image::TapPair::Of(texels.TapsAt(u, v), texels.TapsAt(s, t));
            });
        }
    }

private:
    const Texture::Image& _image;
    Texture::Image::Texels _texels;
    Affine _toTexel;
    std::int32_t _stepX;
    std::int32_t _stepY;
    Kind _tint;
    const OpaqueCover* _cover;
    std::uint32_t _item;
    bool _tapsInside;
};

// A picture already at the drawn size, its top-left texel on frame pixel (left, top).
struct CopyPaint {  // NOLINT(cppcoreguidelines-pro-type-member-init): always built whole
    const Texture::Image& image;
    int left = 0;
    int top = 0;
    Tint tint;

    Pixel At(int x, int y) const {
        const int u = std::clamp(x - left, 0, image.width - 1);
        const int v = std::clamp(y - top, 0, image.height - 1);
        return tint(image.Row(v)[u]);
    }
    template <class Coverage>
    void Blend(Pixel& target, int x, int y, const Coverage& coverage) const {
        BlendCovered(target, At(x, y), coverage);
    }
    void Span(Pixel* row, int x0, int x1, int y) const {
        const Pixel* source = image.Row(std::clamp(y - top, 0, image.height - 1)) + (x0 - left);
        if (image.opaque && tint.IsNone()) {
            std::memcpy(row + x0, source, static_cast<std::size_t>(x1 - x0) * sizeof(Pixel));
            return;
        }
        tint.Apply([&](const auto& kind) { OverSpan(row + x0, source, x1 - x0, kind); });
    }
};

// A glyph's 8-bit coverage read bilinearly through a map from frame pixels to bitmap pixels.
struct GlyphPaint {
    const UI::GlyphBitmap& glyph;
    Affine toGlyph;
    Pixel colour{};

    std::uint32_t CoverageAt(int x, int y) const {
        const float px = static_cast<float>(x) + 0.5f;
        const float py = static_cast<float>(y) + 0.5f;
        const float gx = toGlyph.a * px + toGlyph.c * py + toGlyph.tx - 0.5f;
        const float gy = toGlyph.b * px + toGlyph.d * py + toGlyph.ty - 0.5f;
        const int x0 = static_cast<int>(std::floor(gx));
        const int y0 = static_cast<int>(std::floor(gy));
        const float fx = gx - static_cast<float>(x0);
        const float fy = gy - static_cast<float>(y0);
        const auto at = [&](int u, int v) -> float {
            if (u < 0 || v < 0 || u >= glyph.width || v >= glyph.height) {
                return 0;
            }
            return glyph.coverage[static_cast<std::size_t>(v) * glyph.width + u];
        };
        const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
        const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
        return static_cast<std::uint32_t>(std::lround(std::clamp(top + (bottom - top) * fy, 0.0f, 255.0f)));
    }
    template <class Coverage>
    void Blend(Pixel& target, int x, int y, const Coverage& coverage) const {
        const std::uint32_t inked = CoverageAt(x, y);
        if (inked == 0) {
            return;
        }
        if (const std::uint32_t c = inked * coverage() / 255; c != 0) {
            target = Over(target, Scale(colour, c));
        }
    }
    void Span(Pixel* row, int x0, int x1, int y) const {
        for (int x = x0; x < x1; ++x) {
            Blend(row[x], x, y, [] { return 255u; });
        }
    }
};

// The pixels of a row whose centres lie within `margin` of a rectangle (a negative margin: that far
// inside it), for a map `inverse` from frame pixels to the rectangle's space that turns it. Along a
// row the rectangle's coordinates change linearly, so they form one run, [x0, x1); where a row
// enters and leaves the band of each axis moves linearly from row to row, so a row costs a few
// multiplies and no division.
class RowRun {
public:
    RowRun(const Affine& inverse, const Rect& rect, float margin, const PixelRect& box)
        : _across{Band(inverse.a, inverse.c, inverse.a * 0.5f + inverse.c * 0.5f + inverse.tx, rect.x - margin,
                       rect.x + rect.width + margin),
                  Band(inverse.b, inverse.d, inverse.b * 0.5f + inverse.d * 0.5f + inverse.ty, rect.y - margin,
                       rect.y + rect.height + margin)},
          _turned(_across[0].perPixel != 0 && _across[1].perPixel != 0),
          _left(static_cast<float>(box.x0)),
          _right(static_cast<float>(box.x1 - 1)),
          _box(box) {}

    // Inlined into the row loops: a call per row is much of what a small sprite's row costs.
    [[gnu::always_inline]] void Find(int y, int& x0, int& x1) const {
        const auto row = static_cast<float>(y);
        if (_turned) {
            // Both axes cross the row (any turn but a quarter): as the loop below, unrolled.
            const Band& across = _across[0];
            const Band& down = _across[1];
            const float a = across.entersAt + across.entersPerRow * row;
            const float b = across.leavesAt + across.leavesPerRow * row;
            const float c = down.entersAt + down.entersPerRow * row;
            const float d = down.leavesAt + down.leavesPerRow * row;
            Bound(std::max(std::min(a, b), std::min(c, d)), std::min(std::max(a, b), std::max(c, d)), x0, x1);
            return;
        }
        float low = -std::numeric_limits<float>::infinity();
        float high = std::numeric_limits<float>::infinity();
        for (const Band& band : _across) {
            if (band.perPixel == 0) {
                // The row runs along the band: inside it all the way or not at all.
                const float at = band.atRowStart + band.perRow * row;
                if (at < band.from || at > band.to) {
                    x0 = x1 = _box.x0;
                    return;
                }
                continue;
            }
            const float a = band.entersAt + band.entersPerRow * row;
            const float b = band.leavesAt + band.leavesPerRow * row;
            low = std::max(low, std::min(a, b));
            high = std::min(high, std::max(a, b));
        }
        Bound(low, high, x0, x1);
    }

private:
    // The pixels from `low` to `high` in the box.
    void Bound(float low, float high, int& x0, int& x1) const {
        if (!(low <= high) || high < _left || low > static_cast<float>(_box.x1)) {
            x0 = x1 = _box.x0;
            return;
        }
        // Both ends lie inside the frame, never below zero: truncating is rounding down.
        const float first = std::max(low, _left);
        x0 = static_cast<int>(first);
        x0 += static_cast<float>(x0) < first ? 1 : 0;
        x1 = static_cast<int>(std::min(high, _right)) + 1;
    }

    // The shape's coordinate along one of its axes at the frame pixel (x, y) is
    // atRowStart + perPixel · x + perRow · y, kept between `from` and `to`.
    struct Band {
        Band(float perPixelStep, float perRowStep, float atZero, float low, float high)
            : perPixel(std::fabs(perPixelStep) < 1e-9f ? 0.0f : perPixelStep),
              perRow(perRowStep),
              atRowStart(atZero),
              from(low),
              to(high) {
            if (perPixel != 0) {
                const float pixelsPerUnit = 1 / perPixel;
                entersAt = (from - atRowStart) * pixelsPerUnit;
                leavesAt = (to - atRowStart) * pixelsPerUnit;
                entersPerRow = leavesPerRow = -perRow * pixelsPerUnit;
            }
        }
        float perPixel;
        float perRow;
        float atRowStart;
        float from;
        float to;
        // Where the row reaches `from` and `to`, at row 0 and per row further.
        float entersAt = 0;
        float leavesAt = 0;
        float entersPerRow = 0;
        float leavesPerRow = 0;
    };
    std::array<Band, 2> _across;
    bool _turned;
    float _left;
    float _right;
    PixelRect _box;
};

bool IsWhole(float value) { return std::fabs(value - std::round(value)) < 1e-3f; }

}  // namespace

Painter::Painter(Frame& frame, std::int64_t frameNumber)
    : _frame(frame), _frameNumber(frameNumber), _clip(frame.Bounds()) {}

bool Painter::CoversNothing(const Affine& transform, const Rect& rect) const {
    // A shape scaled to nothing (a box popping in from scale 0) covers no pixel.
    return rect.width <= 0 || rect.height <= 0 || _clip.IsEmpty() || std::fabs(transform.Determinant()) < 1e-9f;
}

template <class Paint>
void Painter::Raster(const Affine& transform, const Shape& outer, const Shape* hole, Paint& paint) {
    if (CoversNothing(transform, outer.rect)) {
        return;
    }
    if (transform.IsAxisAligned()) {
        RasterStraight(transform, outer, hole, paint);
    } else {
        RasterTransformed(transform, outer, hole, paint);
    }
}

template <class Paint>
void Painter::RasterStraight(const Affine& transform, const Shape& outer, const Shape* hole, Paint& paint) {
    const FrameShape shape = MapStraight(transform, outer.rect, outer.radius);
    const bool hasHole = hole != nullptr && hole->rect.width > 0 && hole->rect.height > 0;
    const FrameShape inner = hasHole ? MapStraight(transform, hole->rect, hole->radius) : FrameShape{};
    const PixelRect box = Intersect(PixelRect::Covering(shape.left, shape.top, shape.right, shape.bottom), _clip);
    for (int y = box.y0; y < box.y1; ++y) {
        Pixel* row = _frame.Row(y);
        int full0 = 0;
        int full1 = 0;
        shape.FullSpan(y, full0, full1);
        // Where the hole covers whole nothing is drawn; where it touches, coverage is taken away.
        int holeFull0 = box.x1;
        int holeFull1 = box.x1;
        int holeTouch0 = box.x1;
        int holeTouch1 = box.x1;
        if (hasHole) {
            inner.FullSpan(y, holeFull0, holeFull1);
            inner.TouchedSpan(y, holeTouch0, holeTouch1);
            if (holeFull1 <= holeFull0) {
                holeFull0 = holeFull1 = box.x1;
            }
            if (holeTouch1 <= holeTouch0) {
                holeTouch0 = holeTouch1 = box.x1;
            }
        }
        for (int x = box.x0; x < box.x1; ++x) {
            if (x >= holeFull0 && x < holeFull1) {
                x = holeFull1 - 1;
                continue;
            }
            const bool inHole = x >= holeTouch0 && x < holeTouch1;
            if (x >= full0 && x < full1 && !inHole) {
                int end = std::min(full1, box.x1);
                if (holeTouch0 > x) {
                    end = std::min(end, holeTouch0);
                }
                paint.Span(row, x, end, y);
                x = end - 1;
                continue;
            }
            paint.Blend(row[x], x, y, [&] {
                const std::uint32_t coverage = x >= full0 && x < full1 ? 255 : shape.Coverage(x, y);
                return inHole && coverage != 0 ? coverage * (255 - inner.Coverage(x, y)) / 255 : coverage;
            });
        }
    }
}

PixelRect Painter::TurnedBox(const Affine& transform, const Rect& r) const {
    const UI::Point corners[] = {transform.Apply({r.x, r.y}), transform.Apply({r.x + r.width, r.y}),
                                 transform.Apply({r.x, r.y + r.height}),
                                 transform.Apply({r.x + r.width, r.y + r.height})};
    float left = corners[0].x;
    float right = corners[0].x;
    float top = corners[0].y;
    float bottom = corners[0].y;
    for (const auto& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    return Intersect(PixelRect::Covering(left - 1, top - 1, right + 1, bottom + 1), _clip);
}

template <class Paint>
void Painter::RasterTransformed(const Affine& transform, const Shape& outer, const Shape* hole, Paint& paint) {
    const Rect& r = outer.rect;
    const PixelRect box = TurnedBox(transform, r);
    const Affine inverse = transform.Inverse();
    // Distances are worked out in the shape's own units and scaled to frame pixels.
    const float scale = transform.MeanScale();
    const float halfPixel = 0.5f / scale;
    const auto distance = [](const Shape& s, UI::Point p) {
        const float hx = s.rect.width / 2;
        const float hy = s.rect.height / 2;
        return RoundedRectDistance(p.x, p.y, s.rect.x + hx, s.rect.y + hy, hx, hy,
                                   std::clamp(s.radius, 0.0f, std::min(hx, hy)));
    };
    const bool hasHole = hole != nullptr && hole->rect.width > 0 && hole->rect.height > 0;
    const float radius = std::clamp(outer.radius, 0.0f, std::min(r.width, r.height) / 2);
    const RowRun touched(inverse, r, halfPixel * 1.02f, box);
    const RowRun full(inverse, r, -(radius + halfPixel), box);
    for (int y = box.y0; y < box.y1; ++y) {
        Pixel* row = _frame.Row(y);
        const UI::Point start = inverse.Apply({0.5f, static_cast<float>(y) + 0.5f});
        int touched0 = 0;
        int touched1 = 0;
        touched.Find(y, touched0, touched1);
        int full0 = box.x0;
        int full1 = box.x0;
        if (!hasHole) {
            full.Find(y, full0, full1);
        }
        for (int x = touched0; x < touched1; ++x) {
            if (x >= full0 && x < full1) {
                paint.Span(row, x, full1, y);
                x = full1 - 1;
                continue;
            }
            paint.Blend(row[x], x, y, [&] {
                const UI::Point local{start.x + inverse.a * static_cast<float>(x),
                                      start.y + inverse.b * static_cast<float>(x)};
                const std::uint32_t coverage = CoverageFromDistance(distance(outer, local) * scale);
                return coverage != 0 && hasHole
                           ? coverage * (255 - CoverageFromDistance(distance(*hole, local) * scale)) / 255
                           : coverage;
            });
        }
    }
}

// Flattened: a small sprite's rows are a few pixels each, and a call per row with its set-up was
// much of what they cost (inlining only the span leaves its inner loops out of line).
template <class Paint>
[[gnu::flatten]] void Painter::RasterWhole(const Affine& transform, const Rect& rect, Paint& paint) {
    if (CoversNothing(transform, rect)) {
        return;
    }
    const PixelRect box = TurnedBox(transform, rect);
    const RowRun touched(transform.Inverse(), rect, WholeMargin(transform), box);
    for (int y = box.y0; y < box.y1; ++y) {
        int x0 = 0;
        int x1 = 0;
        touched.Find(y, x0, x1);
        if (x0 < x1) {
            paint.Span(_frame.Row(y), x0, x1, y);
        }
    }
}

void Painter::FillRect(const Affine& transform, const Rect& rect, float radius, Pixel colour) {
    if (Alpha(colour) == 0) {
        return;
    }
    SolidPaint paint{colour};
    Raster(transform, {rect, radius}, nullptr, paint);
}

void Painter::StrokeRect(const Affine& transform, const Rect& rect, float radius, const std::array<float, 4>& widths,
                         Pixel colour) {
    if (Alpha(colour) == 0 || std::all_of(widths.begin(), widths.end(), [](float w) { return w <= 0; })) {
        return;
    }
    const Shape inner{{rect.x + widths[0], rect.y + widths[1], rect.width - widths[0] - widths[2],
                       rect.height - widths[1] - widths[3]},
                      std::max(0.0f, radius - *std::max_element(widths.begin(), widths.end()))};
    SolidPaint paint{colour};
    Raster(transform, {rect, radius}, &inner, paint);
}

Painter::TextureRead Painter::ReadOf(const Affine& transform, const Rect& rect, float radius,
                                     const Texture& texture) const {
    if (transform.IsAxisAligned() && transform.a > 0 && transform.d > 0) {
        const float left = transform.a * rect.x + transform.tx;
        const float top = transform.d * rect.y + transform.ty;
        const float width = transform.a * rect.width;
        const float height = transform.d * rect.height;
        if (IsWhole(left) && IsWhole(top) && IsWhole(width) && IsWhole(height) && std::lround(width) > 0 &&
            std::lround(height) > 0) {
            const auto& copy = texture.Resized(static_cast<int>(std::lround(width)),
                                               static_cast<int>(std::lround(height)), _frameNumber);
            return {TextureRead::Way::Copy,
                    &copy,
                    {},
                    static_cast<int>(std::lround(left)),
                    static_cast<int>(std::lround(top))};
        }
    }
    const float drawnWidth = rect.width * std::hypot(transform.a, transform.b);
    const float drawnHeight = rect.height * std::hypot(transform.c, transform.d);
    const float texelsPerPixel = std::max(static_cast<float>(texture.Width()) / std::max(drawnWidth, 1e-3f),
                                          static_cast<float>(texture.Height()) / std::max(drawnHeight, 1e-3f));
    // Frame pixel → the rectangle's space → texels of `level` (its picture from `inset`), with
    // texel centres on whole numbers.
    const auto toTexel = [&](const Texture::Image& level, int inset) {
        const auto picture = static_cast<float>(inset);
        const Affine map = Affine::Translation(picture - 0.5f, picture - 0.5f) *
                           Affine::Scaling(static_cast<float>(level.width - 2 * inset) / rect.width,
                                           static_cast<float>(level.height - 2 * inset) / rect.height) *
                           Affine::Translation(-rect.x, -rect.y) * transform.Inverse();
        return map;
    };
    // A turned sprite not drawn larger than its picture fades out at its edges through its level's
    // clear frame, as coverage would fade it, for the cost of a span.
    if (!transform.IsAxisAligned() && radius <= 0 && texelsPerPixel >= 1) {
        if (const Texture::Image* framed = texture.FramedLevelFor(texelsPerPixel); framed != nullptr) {
            return {TextureRead::Way::Framed, framed, toTexel(*framed, Texture::kFrame)};
        }
    }
    const Texture::Image& level = texture.LevelFor(texelsPerPixel);
    return {TextureRead::Way::Sampled, &level, toTexel(level, 0)};
}

void Painter::DrawTexture(const Affine& transform, const Rect& rect, float radius, const Texture& texture, Pixel tint) {
    if (Alpha(tint) == 0 || rect.width <= 0 || rect.height <= 0) {
        return;
    }
    const TextureRead read = ReadOf(transform, rect, radius, texture);
    if (read.way == TextureRead::Way::Copy) {
        CopyPaint paint{*read.image, read.left, read.top, Tint(tint)};
        Raster(transform, {rect, radius}, nullptr, paint);
        return;
    }
    const bool framed = read.way == TextureRead::Way::Framed;
    const bool tapsInside = framed && TapsStayInFrame(transform, rect, *read.image);
    Tint(tint).Apply([&](const auto& kind) {
        SampledPaint paint(*read.image, ToFixed(read.toTexel), kind, _cover, _item, tapsInside);
        if (framed) {
            RasterWhole(transform, rect, paint);
        } else {
            Raster(transform, {rect, radius}, nullptr, paint);
        }
    });
}

void Painter::ClaimOpaque(OpaqueCover& cover, std::uint32_t item, const Affine& transform, const Rect& rect,
                          const Texture& texture, Pixel tint) {
    if (Alpha(tint) != 255 || rect.width <= 0 || rect.height <= 0 || CoversNothing(transform, rect)) {
        return;
    }
    const TextureRead read = ReadOf(transform, rect, 0, texture);
    if (read.way == TextureRead::Way::Copy) {
        return;  // pictures on whole pixels are mostly the UI's, over no crowd
    }
    // A pixel whose centre lands on [x0, x1 − 1) × [y0, y1 − 1) of the middle reads all four taps
    // from it. The margin covers how far a span's fixed-point steps stray from the exact place, a
    // few 65536ths of a texel a pixel; such a place lies over half a pixel inside the picture's
    // edges, where its span covers it whole.
    constexpr float kMargin = 1.0f / 16;
    const PixelRect& middle = read.image->opaqueMiddle;
    const Rect places{static_cast<float>(middle.x0) + kMargin, static_cast<float>(middle.y0) + kMargin,
                      static_cast<float>(middle.Width() - 1) - 2 * kMargin,
                      static_cast<float>(middle.Height() - 1) - 2 * kMargin};
    if (places.width <= 0 || places.height <= 0) {
        return;
    }
    const PixelRect box = TurnedBox(read.toTexel.Inverse(), places);
    const RowRun run(read.toTexel, places, 0, box);
    for (int y = box.y0; y < box.y1; ++y) {
        int x0 = 0;
        int x1 = 0;
        run.Find(y, x0, x1);
        cover.Claim(y, x0, x1, item);
    }
}

void Painter::DrawGlyph(const UI::GlyphBitmap& glyph, int x, int y, Pixel colour) {
    const PixelRect box = Intersect({x, y, x + glyph.width, y + glyph.height}, _clip);
    const Lanes::Wide colourLanes = Lanes::Of(colour, colour);
    for (int py = box.y0; py < box.y1; ++py) {
        Pixel* row = _frame.Row(py);
        const std::uint8_t* coverage = glyph.coverage.data() + static_cast<std::ptrdiff_t>(py - y) * glyph.width - x;
        // Two pixels at a time where the glyph inks either of them, as Over and Scale draw each.
        int px = box.x0;
        for (; px + 2 <= box.x1; px += 2) {
            const std::uint16_t first = coverage[px];
            const std::uint16_t second = coverage[px + 1];
            if ((first | second) != 0) {
                const Lanes::Wide inked = Lanes::Scale(
                    colourLanes,
                    __builtin_shufflevector(Lanes::Wide{} + first, Lanes::Wide{} + second, 0, 1, 2, 3, 8, 9, 10, 11));
                Lanes::Store(row + px, Lanes::Over(Lanes::Load(row + px), inked));
            }
        }
        if (px < box.x1) {
            if (const std::uint32_t c = coverage[px]; c != 0) {
                row[px] = Over(row[px], c == 255 ? colour : Scale(colour, c));
            }
        }
    }
}

void Painter::DrawGlyph(const UI::GlyphBitmap& glyph, const Affine& transform, Pixel colour) {
    if (glyph.width <= 0 || glyph.height <= 0) {
        return;
    }
    GlyphPaint paint{glyph, transform.Inverse(), colour};
    const Shape bitmap{{0, 0, static_cast<float>(glyph.width), static_cast<float>(glyph.height)}, 0};
    Raster(transform, bitmap, nullptr, paint);
}

}  // namespace Torvane::Engine::Sdl
