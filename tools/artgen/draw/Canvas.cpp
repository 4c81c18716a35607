/*
 * Rasterises shapes into a float buffer by sampling their signed distance at pixel centres. Fill
 * and FillSoft differ only in how they turn distance into coverage, and Cover does the blending
 * for both. The buffer holds colours already multiplied by alpha; PixelAt divides that out again,
 * and ToPicture reads through it to make bytes.
 */
#include "tools/artgen/draw/Canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Torvane::ArtGen {
namespace {

std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Canvas::Canvas(int width, int height) : _width(width), _height(height) {
    // Checked before the buffer is sized, since a negative side would turn into a huge unsigned
    // count.
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("a canvas needs a positive size, got " + std::to_string(width) + " x " +
                                    std::to_string(height));
    }
    _pixels.assign(static_cast<std::size_t>(width) * height * 4, 0.0f);
}

void Canvas::Fill(const Shape& shape, const Paint& paint, float opacity) {
    // Distance is negative inside the shape. Coverage falls from 1 to 0 between -0.5 and 0.5, one
    // pixel in width, so a reach of 1 takes in the whole edge.
    Cover(shape, 1.0f, paint, opacity, [](float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); });
}

void Canvas::FillSoft(const Shape& shape, float softness, const Paint& paint, float opacity) {
    // The lower limit keeps the division below from being by zero.
    softness = std::max(softness, 0.5f);
    Cover(shape, softness + 1.0f, paint, opacity, [softness](float distance) {
        // The fade runs from softness inside the edge to softness outside it, with half coverage
        // on the edge itself, and the cubic flattens both ends.
        const float t = std::clamp((softness - distance) / (2 * softness), 0.0f, 1.0f);
        return t * t * (3 - 2 * t);
    });
}

template <typename Coverage>
void Canvas::Cover(const Shape& shape, float reach, const Paint& paint, float opacity, Coverage coverage) {
    const Bounds whole{0, 0, static_cast<float>(_width), static_cast<float>(_height)};
    // Tiling draws nine copies, one in place and one shifted to each neighbouring tile, so a shape
    // reaching over an edge comes back on the opposite side.
    const int repeats = _tiling ? 1 : 0;
    for (int tileY = -repeats; tileY <= repeats; ++tileY) {
        for (int tileX = -repeats; tileX <= repeats; ++tileX) {
            const Vector2 offset{static_cast<float>(tileX * _width), static_cast<float>(tileY * _height)};
            // Clipping to the canvas keeps the loops below inside the buffer, and copies that miss
            // it are skipped.
            const Bounds area = shape.GetBounds().Inflated(reach).Translated(offset).Intersected(whole);
            if (area.IsEmpty()) {
                continue;
            }
            const int left = static_cast<int>(std::floor(area.left));
            const int top = static_cast<int>(std::floor(area.top));
            const int right = static_cast<int>(std::ceil(area.right));
            const int bottom = static_cast<int>(std::ceil(area.bottom));
            for (int y = top; y < bottom; ++y) {
                float* row = _pixels.data() + static_cast<std::size_t>(y) * _width * 4;
                for (int x = left; x < right; ++x) {
                    // The centre is moved back by the tile offset, so shape and paint are both
                    // sampled in the shape's own coordinates and a gradient continues across the
                    // seam.
                    const Vector2 sample{static_cast<float>(x) + 0.5f - offset.x,
                                         static_cast<float>(y) + 0.5f - offset.y};
                    const float cover = coverage(shape.DistanceAt(sample));
                    if (cover <= 0) {
                        continue;
                    }
                    const Color color = paint.At(sample);
                    const float alpha = color.a * cover * opacity;
                    float* pixel = row + static_cast<std::ptrdiff_t>(x) * 4;
                    const float keep = 1 - alpha;
                    // Half-covered white on an empty pixel stores 0.5 in all four channels;
                    // PixelAt gives it back as white with alpha 0.5.
                    pixel[0] = color.r * alpha + pixel[0] * keep;
                    pixel[1] = color.g * alpha + pixel[1] * keep;
                    pixel[2] = color.b * alpha + pixel[2] * keep;
                    pixel[3] = alpha + pixel[3] * keep;
                }
            }
        }
    }
}

Color Canvas::PixelAt(int x, int y) const {
    // The coordinates are not checked, so the caller must keep them inside the canvas.
    const float* pixel = _pixels.data() + (static_cast<std::size_t>(y) * _width + x) * 4;
    const float alpha = pixel[3];
    // An empty pixel has no colour to recover, and dividing by its alpha would be a division by
    // zero.
    if (alpha <= 0) {
        return {0, 0, 0, 0};
    }
    return {pixel[0] / alpha, pixel[1] / alpha, pixel[2] / alpha, alpha};
}

Engine::Picture Canvas::ToPicture() const {
    Engine::Picture picture(_width, _height);
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            const Color color = PixelAt(x, y);
            std::uint8_t* pixel = picture.Pixel(x, y);
            if (ToByte(color.a) == 0) {
                continue;  // nothing there: keep it all zero, which compresses best
            }
            pixel[0] = ToByte(color.r);
            pixel[1] = ToByte(color.g);
            pixel[2] = ToByte(color.b);
            pixel[3] = ToByte(color.a);
        }
    }
    return picture;
}

}  // namespace Torvane::ArtGen
