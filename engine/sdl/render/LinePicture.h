#pragma once

#include "engine/sdl/render/Painter.h"
#include "engine/sdl/render/Pixels.h"
#include "engine/ui/FontMetrics.h"

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace Torvane::Engine::Sdl {

// Glyph masks drawn one after another at whole pixels (a label's rim, then its glyphs), kept as
// a picture that draws the same pixels in one pass. A mark that hides what lies beneath starts a
// pixel afresh; the blend of two that let it show through cannot be folded into one colour to
// the pixel, so a pixel keeps its second mark in a second picture blended in the same pass, and
// the rare further ones, drawn after, in the order they came.
class LinePicture {
public:
    // A glyph's coverage in `colour` (premultiplied), its top-left at (x, y) from the line's pen.
    struct Mark {
        const UI::GlyphBitmap* glyph;
        int x;
        int y;
        Pixel colour;
    };

    explicit LinePicture(std::span<const Mark> marks);

    // What DrawGlyph would draw of each mark in turn, the pen at pixel (x, y).
    void Draw(Painter& painter, int x, int y) const;

private:
    // The pixels of a row that the picture does not leave as they are: [begin, end).
    struct Ink {
        std::int16_t begin = std::numeric_limits<std::int16_t>::max();
        std::int16_t end = 0;
    };
    // A pixel's third mark or a later one, from the picture's top-left.
    struct Dab {
        std::int16_t x;
        std::int16_t y;
        Pixel colour;
    };

    int _left = 0;
    int _top = 0;
    int _width = 0;
    int _height = 0;
    // Each pixel's first and second mark (clear where it has none).
    std::vector<Pixel> _first;
    std::vector<Pixel> _second;
    std::vector<Ink> _rows;
    // The third marks of the pixels that have them, then the fourth ones, and so on.
    std::vector<std::vector<Dab>> _later;
};

}  // namespace Torvane::Engine::Sdl
