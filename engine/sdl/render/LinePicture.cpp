#include "engine/sdl/render/LinePicture.h"

#include <algorithm>

namespace Torvane::Engine::Sdl {

using namespace Pixels;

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
    // Each pixel's marks since the last opaque one, which hides all before it; after an opaque
    // mark, every later one folds into one opaque colour.
    std::vector<std::vector<Pixel>> shown(size);
    for (const Mark& mark : marks) {
        const UI::GlyphBitmap& glyph = *mark.glyph;
        for (int gy = 0; gy < glyph.height; ++gy) {
            for (int gx = 0; gx < glyph.width; ++gx) {
                const std::uint32_t coverage = glyph.coverage[static_cast<std::size_t>(gy * glyph.width + gx)];
                const Pixel colour = Scale(mark.colour, coverage);
                if (colour == 0) {
                    continue;  // leaves the pixel as it is
                }
                std::vector<Pixel>& pixel =
                    shown[static_cast<std::size_t>((mark.y - _top + gy) * _width + (mark.x - _left + gx))];
                if (Alpha(colour) == 255) {
                    pixel.assign(1, colour);
                } else if (pixel.size() == 1 && Alpha(pixel.front()) == 255) {
                    pixel.front() = Over(pixel.front(), colour);
                } else {
                    pixel.push_back(colour);
                }
            }
        }
    }
    _first.assign(size, 0);
    _second.assign(size, 0);
    _rows.assign(static_cast<std::size_t>(_height), Ink{});
    for (int y = 0; y < _height; ++y) {
        Ink& ink = _rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < _width; ++x) {
            const auto at = static_cast<std::size_t>(y * _width + x);
            const std::vector<Pixel>& pixel = shown[at];
            if (pixel.empty()) {
                continue;
            }
            ink.begin = std::min(ink.begin, static_cast<std::int16_t>(x));
            ink.end = static_cast<std::int16_t>(x + 1);
            _first[at] = pixel[0];
            _second[at] = pixel.size() > 1 ? pixel[1] : 0;
            if (_later.size() + 2 < pixel.size()) {
                _later.resize(pixel.size() - 2);
            }
            for (std::size_t i = 2; i < pixel.size(); ++i) {
                _later[i - 2].push_back({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), pixel[i]});
            }
        }
    }
}

void LinePicture::Draw(Painter& painter, int x, int y) const {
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
            row[px] = Over(Over(row[px], first[px]), second[px]);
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
                pixel = dab.colour + Scale(pixel, 255 - Alpha(dab.colour));
            }
        }
    }
}

}  // namespace Torvane::Engine::Sdl
