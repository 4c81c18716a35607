#pragma once

#include "engine/sdl/render/Affine.h"
#include "engine/sdl/render/GlyphCache.h"
#include "engine/sdl/render/Painter.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace Torvane::Engine::Sdl {

// Draws lines of text in the UI font: each glyph from the cache, at the advances the layout
// measured. A straight transform puts glyphs on whole pixels, rasterised at the drawn size; any
// other turns and scales the bitmaps.
class TextPainter {
public:
    explicit TextPainter(GlyphCache& glyphs) : _glyphs(glyphs) {}

    UI::FontMetrics& Font() { return _glyphs.Font(); }

    // `text` (one line) at `fontSize` in the units of `transform`, the pen starting on the
    // baseline at `origin`.
    void DrawLine(Painter& painter, std::string_view text, float fontSize, const Affine& transform, UI::Point origin,
                  Pixel colour);
    // A black rim about the line as DrawLine would draw it: four copies at `alpha` (0 to 255),
    // `rim` frame pixels off along each diagonal. A straight line takes one draw a glyph.
    void DrawRim(Painter& painter, std::string_view text, float fontSize, const Affine& transform, UI::Point origin,
                 int rim, std::uint8_t alpha);

private:
    // Where the line's glyphs go: a straight transform keeps bitmap pixels on frame pixels.
    struct Placing {
        bool straight = false;
        float pixelSize = 0;
    };
    // Calls `draw(codepoint, pen)` for each glyph of the line, the pen on the baseline at `origin`.
    template <typename Draw>
    void ForEachGlyph(std::string_view text, float fontSize, UI::Point origin, Draw&& draw);
    static std::optional<Placing> PlacingOf(float fontSize, const Affine& transform);

    GlyphCache& _glyphs;
};

}  // namespace Torvane::Engine::Sdl
