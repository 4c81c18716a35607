#include "engine/sdl/render/TextPainter.h"

#include <cmath>

namespace Torvane::Engine::Sdl {

void TextPainter::DrawLine(Painter& painter, std::string_view text, float fontSize, const Affine& transform,
                           UI::Point origin, Pixel colour) {
    UI::FontMetrics& font = _glyphs.Font();
    const bool straight = transform.IsAxisAligned() && transform.a > 0 && transform.d > 0;
    const float scale = straight ? transform.d : transform.MeanScale();
    if (scale <= 0) {
        return;
    }
    const float pixelSize = fontSize * scale;
    float pen = origin.x;
    for (std::size_t position = 0; position < text.size();) {
        const char32_t codepoint = UI::FontMetrics::NextCodepoint(text, position);
        const UI::GlyphBitmap& glyph = _glyphs.Get(codepoint, pixelSize);
        if (glyph.width > 0 && glyph.height > 0) {
            if (straight) {
                const UI::Point at = transform.Apply({pen, origin.y});
                painter.DrawGlyph(glyph, static_cast<int>(std::lround(at.x)) + glyph.left,
                                  static_cast<int>(std::lround(at.y)) - glyph.top, colour);
            } else {
                // Bitmap pixels are frame pixels at the drawn size: undo the scale, keep the turn.
                painter.DrawGlyph(
                    glyph,
                    transform * Affine::Translation(pen, origin.y) * Affine::Scaling(1 / scale, 1 / scale) *
                        Affine::Translation(static_cast<float>(glyph.left), -static_cast<float>(glyph.top)),
                    colour);
            }
        }
        pen += font.Advance(codepoint, fontSize);
    }
}

}  // namespace Torvane::Engine::Sdl
