#pragma once

#include "tools/artgen/sounds/SoundSpec.h"

#include <vector>

namespace Torvane::ArtGen {

class SoundCatalog {
public:
    // Every sound of the game: the effects, then the music.
    static std::vector<SoundSpec> All();
};

}  // namespace Torvane::ArtGen
