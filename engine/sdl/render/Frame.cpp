/*
 * Sizes, fills and copies out a frame's pixels, held as one unpadded block that Resize must size
 * before drawing.
 */
#include "engine/sdl/render/Frame.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace Torvane::Engine::Sdl {

Frame::Frame(int width, int height) { Resize(width, height); }

void Frame::Resize(int width, int height) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("a frame needs a positive size, not " + std::to_string(width) + " x " +
                                    std::to_string(height));
    }
    _width = width;
    _height = height;
    // The old pixels stay in sequence, not in place: going from width 4 to 5 moves the pixel at
    // (0, 1) to (4, 0).
    _pixels.resize(static_cast<std::size_t>(width) * height);
}

void Frame::Fill(Pixel pixel) { Pixels::FillSpan(_pixels.data(), _pixels.size(), pixel); }

Picture Frame::ToPicture(const PixelRect& area) const {
    // In a 100 x 50 frame, an area from (90, 40) to (120, 60) gives a 10 x 10 picture.
    const PixelRect inside = Intersect(area, Bounds());
    Picture picture(inside.Width(), inside.Height());
    for (int y = 0; y < picture.height; ++y) {
        // Pixels are R, G, B, A in memory, the picture's byte order.
        std::memcpy(picture.Pixel(0, y), Row(inside.y0 + y) + inside.x0,
                    static_cast<std::size_t>(picture.width) * sizeof(Pixel));
    }
    return picture;
}

}  // namespace Torvane::Engine::Sdl
