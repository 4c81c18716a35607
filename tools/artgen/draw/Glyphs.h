#pragma once

#include "tools/artgen/draw/Shape.h"

#include <string_view>

namespace Torvane::ArtGen {

// A stroke font for the characters the art carries ("B", "?" and "+"); a new one is a few pen
// strokes in its table. Strokes have round ends, so text reads as chunky arcade lettering.
class Glyphs {
public:
    // `weight` is the stroke width as a fraction of the height. Unknown characters throw.
    static Shape Text(std::string_view text, Vector2 center, float height, float weight);
    static float Width(std::string_view text, float height, float weight);
};

}  // namespace Torvane::ArtGen
