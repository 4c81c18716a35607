/*
 * Draws single lines of text by walking their codepoints with a pen and handing each glyph's
 * bitmap to the Painter. PlacingOf first decides whether a line is straight, with glyphs on whole
 * pixels, or turned, with its bitmaps drawn through the transform. DrawOutlined rounds a straight
 * line's pens into _pens, which KeptLine then reads to build its key and, once the line is steady,
 * its picture. Until a picture exists, and for turned lines, it falls back to DrawRim followed by
 * DrawLine. The age of kept lines is counted in the glyph cache's frames.
 */
#include "engine/sdl/render/TextPainter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Torvane::Engine::Sdl {

namespace {

constexpr Pixel kOpaqueBlack = Pixels::Pack(0, 0, 0, 255);

// Appends the raw bytes of a value, so Value must be trivially copyable and without padding, or
// equal values could give different keys.
template <typename Value>
void AppendBytes(std::string& key, Value value) {
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    key.append(bytes, sizeof value);
}

}  // namespace

std::optional<TextPainter::Placing> TextPainter::PlacingOf(float fontSize, const Affine& transform) {
    // Mirrored transforms have a negative a or d and take the turned path, as a straight bitmap is
    // copied unflipped.
    const bool straight = transform.IsAxisAligned() && transform.a > 0 && transform.d > 0;
    // The vertical scale sets the glyph size of a straight line: with a = 2, d = 3 and a font size
    // of 10, glyphs are made at 30 pixels while their pens spread by 2.
    const float scale = straight ? transform.d : transform.MeanScale();
    if (scale <= 0) {
        return std::nullopt;
    }
    return Placing{straight, fontSize * scale};
}

template <typename Draw>
void TextPainter::ForEachGlyph(std::string_view text, float fontSize, UI::Point origin, Draw&& draw) {
    UI::FontMetrics& font = _glyphs.Font();
    float pen = origin.x;
    // NextCodepoint moves `position` on itself, which is why the loop has no step of its own.
    for (std::size_t position = 0; position < text.size();) {
        const char32_t codepoint = UI::FontMetrics::NextCodepoint(text, position);
        draw(codepoint, pen);
        // Advances add up unrounded in the transform's units; callers round each pen separately,
        // so rounding errors don't build up along the line.
        pen += font.Advance(codepoint, fontSize);
    }
}

void TextPainter::DrawLine(Painter& painter, std::string_view text, float fontSize, const Affine& transform,
                           UI::Point origin, Pixel colour) {
    const std::optional<Placing> placing = PlacingOf(fontSize, transform);
    if (!placing) {
        return;
    }
    const float scale = placing->pixelSize / fontSize;
    ForEachGlyph(text, fontSize, origin, [&](char32_t codepoint, float pen) {
        const UI::GlyphBitmap& glyph = _glyphs.Get(codepoint, placing->pixelSize);
        // Leaves just this glyph: one without pixels, such as a space, still moves the pen in
        // ForEachGlyph.
        if (glyph.width <= 0 || glyph.height <= 0) {
            return;
        }
        if (placing->straight) {
            // `top` counts upwards from the baseline, so it is subtracted: a pen at (10.6, 20.4)
            // with left 1 and top 8 puts the bitmap's corner at (12, 12).
            const UI::Point at = transform.Apply({pen, origin.y});
            painter.DrawGlyph(glyph, static_cast<int>(std::lround(at.x)) + glyph.left,
                              static_cast<int>(std::lround(at.y)) - glyph.top, colour);
        } else {
            // Bitmap pixels are frame pixels at the drawn size: undo the scale, keep the turn.
            painter.DrawGlyph(glyph,
                              transform * Affine::Translation(pen, origin.y) * Affine::Scaling(1 / scale, 1 / scale) *
                                  Affine::Translation(static_cast<float>(glyph.left), -static_cast<float>(glyph.top)),
                              colour);
        }
    });
}

void TextPainter::DrawRim(Painter& painter, std::string_view text, float fontSize, const Affine& transform,
                          UI::Point origin, int rim, std::uint8_t alpha) {
    const std::optional<Placing> placing = PlacingOf(fontSize, transform);
    if (!placing) {
        return;
    }
    if (!placing->straight) {
        // Turned, the copies fall between pixels: each is drawn as it is.
        const auto offset = static_cast<float>(rim);
        // The shift stands to the left of the transform and so applies after it, which keeps the
        // rim in frame pixels whatever the scale or turn.
        for (const auto& [dx, dy] :
             {std::pair{-offset, -offset}, {offset, -offset}, {-offset, offset}, {offset, offset}}) {
            DrawLine(painter, text, fontSize, Affine::Translation(dx, dy) * transform, origin,
                     Pixels::Pack(0, 0, 0, alpha));
        }
        return;
    }
    ForEachGlyph(text, fontSize, origin, [&](char32_t codepoint, float pen) {
        // The mask already holds all four copies at `alpha`, so it is drawn in opaque black; a
        // lower alpha here would fade the rim twice.
        const UI::GlyphBitmap& mask = _glyphs.Rim(codepoint, placing->pixelSize, rim, alpha);
        if (mask.width > 0 && mask.height > 0) {
            const UI::Point at = transform.Apply({pen, origin.y});
            painter.DrawGlyph(mask, static_cast<int>(std::lround(at.x)) + mask.left,
                              static_cast<int>(std::lround(at.y)) - mask.top, kOpaqueBlack);
        }
    });
}

void TextPainter::DrawOutlined(Painter& painter, std::string_view text, float fontSize, const Affine& transform,
                               UI::Point origin, Pixel colour, int rim, std::uint8_t alpha) {
    const std::optional<Placing> placing = PlacingOf(fontSize, transform);
    if (!placing) {
        return;
    }
    if (placing->straight) {
        // KeptLine reads these pens, so they must be filled for this very line before it is
        // called.
        _pens.clear();
        ForEachGlyph(text, fontSize, origin, [&](char32_t codepoint, float pen) {
            // Rounded just as DrawLine and DrawRim round, so the picture covers the same pixels as
            // drawing glyph by glyph.
            _pens.push_back({codepoint, static_cast<int>(std::lround(transform.Apply({pen, origin.y}).x))});
        });
        // Empty text has no first pen, which the code below and KeptLine both rely on.
        if (_pens.empty()) {
            return;
        }
        if (const LinePicture* picture = KeptLine(text, placing->pixelSize, colour, rim, alpha)) {
            picture->Draw(painter, _pens.front().x, static_cast<int>(std::lround(transform.Apply(origin).y)));
            return;
        }
    }
    DrawRim(painter, text, fontSize, transform, origin, rim, alpha);
    DrawLine(painter, text, fontSize, transform, origin, colour);
}

const LinePicture* TextPainter::KeptLine(std::string_view text, float pixelSize, Pixel colour, int rim,
                                         std::uint8_t alpha) {
    const std::int64_t frame = _glyphs.CurrentFrame();
    // Dropping comes before the lookup below, so the entry taken from the map cannot be erased
    // while in use.
    if (frame != _droppedAt) {
        DropUnusedLines(frame);
    }
    _key.clear();
    AppendBytes(_key, GlyphCache::SizeStep(pixelSize));
    AppendBytes(_key, colour);
    AppendBytes(_key, rim);
    AppendBytes(_key, alpha);
    // The count marks where the pen offsets end and the text begins; without it, two different
    // lines could run together into the same bytes.
    AppendBytes(_key, _pens.size());
    for (const GlyphPen& pen : _pens) {
        // Offsets from the first pen let a line move by whole pixels and keep its key: pens at
        // 100, 108, 117 and at 103, 111, 120 both give 0, 8, 17.
        AppendBytes(_key, pen.x - _pens.front().x);
    }
    _key.append(text);
    Line& kept = _lines.try_emplace(_key, Line{std::nullopt, frame, frame}).first->second;
    // A skipped frame starts the run again, though a picture already made is kept.
    if (kept.lastUsed < frame - 1) {
        kept.steadySince = frame;
    }
    // The current frame counts too: a line first drawn in frame 10 gets its picture in frame 13,
    // as 13 - 10 + 1 = 4.
    if (!kept.picture && frame - kept.steadySince + 1 >= kSteadyFrames) {
        std::vector<LinePicture::Mark> marks;
        // The rim under the whole line first, as DrawRim and DrawLine draw them one after the other.
        for (const bool isRim : {true, false}) {
            for (const GlyphPen& pen : _pens) {
                const UI::GlyphBitmap& glyph =
                    isRim ? _glyphs.Rim(pen.codepoint, pixelSize, rim, alpha) : _glyphs.Get(pen.codepoint, pixelSize);
                if (glyph.width > 0 && glyph.height > 0) {
                    // Marks point at the cache's own bitmaps, which must stay put until the
                    // picture is built from them. Positions are relative to the first pen and the
                    // baseline, the point DrawOutlined passes to Draw.
                    marks.push_back(
                        {&glyph, pen.x - _pens.front().x + glyph.left, -glyph.top, isRim ? kOpaqueBlack : colour});
                }
            }
        }
        kept.picture.emplace(marks);
    }
    // Set after the gap check above, which needs the previous value.
    kept.lastUsed = frame;
    return kept.picture ? &*kept.picture : nullptr;
}

void TextPainter::DropUnusedLines(std::int64_t frame) {
    // Noted even when nothing is dropped, so the size is checked once a frame and not for each
    // line.
    _droppedAt = frame;
    if (_lines.size() > kMaxLines) {
        // In frame 50 lines last drawn in 47 or earlier go, while 48 and 49 stay; the map can
        // therefore exceed kMaxLines when enough lines are recent.
        std::erase_if(_lines,
                      [oldest = frame - kKeepFrames](const auto& line) { return line.second.lastUsed < oldest; });
    }
}

}  // namespace Torvane::Engine::Sdl
