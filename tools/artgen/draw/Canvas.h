#pragma once

#include "engine/core/Picture.h"
#include "tools/artgen/draw/Paint.h"
#include "tools/artgen/draw/Shape.h"

#include <vector>

namespace Torvane::ArtGen {

// Where a sprite is drawn: a float picture with premultiplied alpha that shapes are painted
// onto, back to front. Each pixel samples the shape at its centre; edges are anti-aliased from
// the signed distance.
class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }

    // While set, every fill is repeated one width and one height away in each direction, so
    // the picture tiles without a seam.
    void SetTiling(bool tiling) { _tiling = tiling; }

    void Fill(const Shape& shape, const Paint& paint, float opacity = 1);
    // A fill whose edge fades over `softness` pixels on each side: shadows and glows.
    void FillSoft(const Shape& shape, float softness, const Paint& paint, float opacity = 1);

    // The pixel with straight alpha.
    Color PixelAt(int x, int y) const;
    Engine::Picture ToPicture() const;

private:
    template <typename Coverage>
    void Cover(const Shape& shape, float reach, const Paint& paint, float opacity, Coverage coverage);

    int _width;
    int _height;
    bool _tiling = false;
    std::vector<float> _pixels;
};

}  // namespace Torvane::ArtGen
