#pragma once

#include "engine/core/Picture.h"
#include "engine/sdl/render/PixelRect.h"
#include "engine/sdl/render/Pixels.h"

#include <cstddef>
#include <vector>

namespace Torvane::Engine::Sdl {

// The pixels one picture of the game is drawn into: opaque, rows from the top, no padding.
class Frame {
public:
    Frame() = default;
    Frame(int width, int height);

    // Keeps the memory when the size stays; the content is undefined after a change.
    void Resize(int width, int height);
    int Width() const { return _width; }
    int Height() const { return _height; }
    PixelRect Bounds() const { return {0, 0, _width, _height}; }

    Pixel* Row(int y) { return _pixels.data() + static_cast<std::ptrdiff_t>(y) * _width; }
    const Pixel* Row(int y) const { return _pixels.data() + static_cast<std::ptrdiff_t>(y) * _width; }
    const Pixel* Data() const { return _pixels.data(); }
    int PitchBytes() const { return _width * static_cast<int>(sizeof(Pixel)); }

    void Fill(Pixel pixel);
    // The pixels inside `area` (clamped to the frame) as a picture.
    Picture ToPicture(const PixelRect& area) const;
    Picture ToPicture() const { return ToPicture(Bounds()); }

private:
    int _width = 0;
    int _height = 0;
    std::vector<Pixel> _pixels;
};

}  // namespace Torvane::Engine::Sdl
