#pragma once

#include "tools/artgen/draw/Canvas.h"

#include <functional>
#include <string>

namespace Torvane::ArtGen {

// One sprite of assets/sprites: its key (the file's base name), its size and how it is drawn.
struct SpriteSpec {
    std::string key;
    int width;
    int height;
    std::function<void(Canvas&)> draw;
};

}  // namespace Torvane::ArtGen
