/*
 * Joins the two groups of specs by moving the music onto the effects' vector.
 */
#include "tools/artgen/sounds/SoundCatalog.h"

namespace Torvane::ArtGen {

std::vector<SoundSpec> SoundCatalog::All() {
    std::vector<SoundSpec> all = EffectSounds();
    for (SoundSpec& music : MusicSounds()) {
        all.push_back(std::move(music));
    }
    return all;
}

}  // namespace Torvane::ArtGen
