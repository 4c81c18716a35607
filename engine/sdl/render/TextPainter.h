#pragma once

#include "engine/sdl/render/Affine.h"
#include "engine/sdl/render/GlyphCache.h"
#include "engine/sdl/render/LinePicture.h"
#include "engine/sdl/render/Painter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Torvane::Engine::Sdl {

// Draws lines of text in the UI font: each glyph from the cache, at the advances the layout
// measured. A straight transform puts glyphs on whole pixels, rasterised at the drawn size; any
// other turns and scales the bitmaps. A straight line with a rim (a label in the world) that is
// drawn alike frame after frame is kept as one picture that draws the same pixels.
class TextPainter {
public:
    // A line drawn alike this many frames running is likely to stay so: its picture pays. One
    // that moves over fractions of a pixel or changes size changes every few frames.
    static constexpr std::int64_t kSteadyFrames = 4;
    // Past this many lines seen, those not drawn for kKeepFrames frames are forgotten: a moving
    // label leaves a line behind every few frames.
    static constexpr std::size_t kMaxLines = 1024;
    static constexpr std::int64_t kKeepFrames = 2;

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
    // DrawRim, then DrawLine in `colour`.
    void DrawOutlined(Painter& painter, std::string_view text, float fontSize, const Affine& transform,
                      UI::Point origin, Pixel colour, int rim, std::uint8_t alpha);

private:
    // Where the line's glyphs go: a straight transform keeps bitmap pixels on frame pixels.
    struct Placing {
        bool straight = false;
        float pixelSize = 0;
    };
    // A glyph of a straight line and the frame pixel its pen lands on.
    struct GlyphPen {
        char32_t codepoint;
        int x;
    };
    // A line seen lately, with its picture once it is steady.
    struct Line {
        std::optional<LinePicture> picture;
        std::int64_t lastUsed = 0;
        // The first of the frames running up to `lastUsed` that drew it.
        std::int64_t steadySince = 0;
    };
    // Calls `draw(codepoint, pen)` for each glyph of the line, the pen on the baseline at `origin`.
    template <typename Draw>
    void ForEachGlyph(std::string_view text, float fontSize, UI::Point origin, Draw&& draw);
    static std::optional<Placing> PlacingOf(float fontSize, const Affine& transform);

    // The picture of the straight line whose glyphs land on `_pens`, once it is kept.
    const LinePicture* KeptLine(std::string_view text, float pixelSize, Pixel colour, int rim, std::uint8_t alpha);
    void DropUnusedLines(std::int64_t frame);

    GlyphCache& _glyphs;
    // Keyed by everything their pixels depend on: text, glyph size, colours, rim and the pens
    // from the first one (which move by a pixel as the line moves over fractions of one).
    std::unordered_map<std::string, Line> _lines;
    std::int64_t _droppedAt = -1;
    // Reused from line to line.
    std::vector<GlyphPen> _pens;
    std::string _key;
};

}  // namespace Torvane::Engine::Sdl
