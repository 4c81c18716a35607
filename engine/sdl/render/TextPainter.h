#pragma once

#include "engine/sdl/render/Affine.h"
#include "engine/sdl/render/GlyphCache.h"
#include "engine/sdl/render/Painter.h"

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

private:
    GlyphCache& _glyphs;
};

}  // namespace Torvane::Engine::Sdl
