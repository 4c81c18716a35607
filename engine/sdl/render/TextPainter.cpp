#include "engine/sdl/render/TextPainter.h"

#include <cmath>

namespace Torvane::Engine::Sdl {

std::optional<TextPainter::Placing> TextPainter::PlacingOf(float fontSize, const Affine& transform) {
    const bool straight = transform.IsAxisAligned() && transform.a > 0 && transform.d > 0;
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
    for (std::size_t position = 0; position < text.size();) {
        const char32_t codepoint = UI::FontMetrics::NextCodepoint(text, position);
        draw(codepoint, pen);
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
        if (glyph.width <= 0 || glyph.height <= 0) {
            return;
        }
        if (placing->straight) {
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
        for (const auto& [dx, dy] :
             {std::pair{-offset, -offset}, {offset, -offset}, {-offset, offset}, {offset, offset}}) {
            DrawLine(painter, text, fontSize, Affine::Translation(dx, dy) * transform, origin,
                     Pixels::Pack(0, 0, 0, alpha));
        }
        return;
    }
    constexpr Pixel kOpaqueBlack = Pixels::Pack(0, 0, 0, 255);
    ForEachGlyph(text, fontSize, origin, [&](char32_t codepoint, float pen) {
        const UI::GlyphBitmap& mask = _glyphs.Rim(codepoint, placing->pixelSize, rim, alpha);
        if (mask.width > 0 && mask.height > 0) {
            const UI::Point at = transform.Apply({pen, origin.y});
            painter.DrawGlyph(mask, static_cast<int>(std::lround(at.x)) + mask.left,
                              static_cast<int>(std::lround(at.y)) - mask.top, kOpaqueBlack);
        }
    });
}

}  // namespace Torvane::Engine::Sdl
