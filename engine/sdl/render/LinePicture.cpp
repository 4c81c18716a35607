#include "engine/sdl/render/LinePicture.h"

#include <algorithm>

namespace Torvane::Engine::Sdl {

LinePicture::LinePicture(std::span<const Mark> marks) {
    int right = std::numeric_limits<int>::min();
    int bottom = right;
    _left = _top = std::numeric_limits<int>::max();
    for (const Mark& mark : marks) {
        _left = std::min(_left, mark.x);
        _top = std::min(_top, mark.y);
        right = std::max(right, mark.x + mark.glyph->width);
        bottom = std::max(bottom, mark.y + mark.glyph->height);
    }
    if (marks.empty() || right <= _left || bottom <= _top) {
        _left = _top = 0;
        return;
    }
    _width = right - _left;
    _height = bottom - _top;
    const auto size = static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height);
    _first.assign(size, 0);
    _second.assign(size, 0);
    // How many marks each pixel keeps: an opaque one hides all before it and starts the pixel
    // afresh (a new generation, leaving its third and later marks behind), and every mark after
    // an opaque one folds into it.
    std::vector<std::uint8_t> kept(size, 0);
    std::vector<std::uint16_t> generation(size, 0);
    struct Further {
        std::size_t at;
        std::uint16_t generation;
        Pixel colour;
    };
    std::vector<Further> further;
    for (const Mark& mark : marks) {
        const UI::GlyphBitmap& glyph = *mark.glyph;
        for (int gy = 0; gy < glyph.height; ++gy) {
            for (int gx = 0; gx < glyph.width; ++gx) {
                const std::uint32_t coverage = glyph.coverage[static_cast<std::size_t>(gy * glyph.width + gx)];
                const Pixel colour = Pixels::Scale(mark.colour, coverage);
                if (colour == 0) {
                    continue;  // leaves the pixel as it is
                }
                const auto at = static_cast<std::size_t>((mark.y - _top + gy) * _width + (mark.x - _left + gx));
                Pixel& first = _first[at];
                if (Pixels::Alpha(colour) == 255 || kept[at] == 0) {
                    first = colour;
                    _second[at] = 0;
                    kept[at] = 1;
                    ++generation[at];
                } else if (kept[at] == 1 && Pixels::Alpha(first) == 255) {
                    first = Pixels::Over(first, colour);
                } else if (kept[at] == 1) {
                    _second[at] = colour;
                    kept[at] = 2;
                } else {
                    further.push_back({at, generation[at], colour});
                }
            }
        }
    }
    _rows.assign(static_cast<std::size_t>(_height), Ink{});
    for (int y = 0; y < _height; ++y) {
        Ink& ink = _rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < _width; ++x) {
            if (kept[static_cast<std::size_t>(y * _width + x)] != 0) {
                ink.begin = std::min(ink.begin, static_cast<std::int16_t>(x));
                ink.end = static_cast<std::int16_t>(x + 1);
            }
        }
    }
    // The third marks a pixel still shows go first, then the fourth ones, and so on.
    std::vector<std::uint8_t> layer(size, 0);
    for (const Further& mark : further) {
        if (mark.generation != generation[mark.at]) {
            continue;  // hidden by a later opaque mark
        }
        const std::size_t index = layer[mark.at]++;
        if (_later.size() <= index) {
            _later.resize(index + 1);
        }
        _later[index].push_back({static_cast<std::int16_t>(mark.at % static_cast<std::size_t>(_width)),
                                 static_cast<std::int16_t>(mark.at / static_cast<std::size_t>(_width)), mark.colour});
    }
}

void LinePicture::Draw(Painter& painter, int x, int y) const {
    namespace Lanes = Pixels::Lanes;
    const int left = x + _left;
    const int top = y + _top;
    const PixelRect box = Intersect({left, top, left + _width, top + _height}, painter.Clip());
    if (box.IsEmpty()) {
        return;
    }
    Frame& frame = painter.Target();
    for (int py = box.y0; py < box.y1; ++py) {
        const Ink& ink = _rows[static_cast<std::size_t>(py - top)];
        const int x0 = std::max(box.x0, left + ink.begin);
        const int x1 = std::min(box.x1, left + ink.end);
        Pixel* row = frame.Row(py);
        const std::ptrdiff_t offset = static_cast<std::ptrdiff_t>(py - top) * _width - left;
        const Pixel* first = _first.data() + offset;
        const Pixel* second = _second.data() + offset;
        // A clear mark leaves the pixel as it is, so both are blended everywhere.
        int px = x0;
        for (; px + 2 <= x1; px += 2) {
            const Lanes::Wide under = Lanes::Over(Lanes::Load(row + px), Lanes::Load(first + px));
            Lanes::Store(row + px, Lanes::Over(under, Lanes::Load(second + px)));
        }
        if (px < x1) {
            row[px] = Pixels::Over(Pixels::Over(row[px], first[px]), second[px]);
        }
    }
    const bool whole = box.Width() == _width && box.Height() == _height;
    for (const std::vector<Dab>& layer : _later) {
        for (const Dab& dab : layer) {
            const int px = left + dab.x;
            const int py = top + dab.y;
            if (whole || (px >= box.x0 && px < box.x1 && py >= box.y0 && py < box.y1)) {
                // Later marks are neither clear nor opaque (those fold into the pictures): Over's
                // blend without its shortcuts.
                Pixel& pixel = frame.Row(py)[px];
                pixel = dab.colour + Pixels::Scale(pixel, 255 - Pixels::Alpha(dab.colour));
            }
        }
    }
}

}  // namespace Torvane::Engine::Sdl
