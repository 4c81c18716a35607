#pragma once

#include "engine/core/Picture.h"
#include "tools/artgen/sprites/SpriteSpec.h"

#include <vector>

namespace Torvane::ArtGen {

class SpriteCatalog {
public:
    // Every sprite of the game, in a fixed order.
    static std::vector<SpriteSpec> All();
    static Engine::Picture Render(const SpriteSpec& sprite);
};

}  // namespace Torvane::ArtGen
