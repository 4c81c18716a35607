#pragma once

#include "tools/artgen/synth/Sound.h"

#include <functional>
#include <string>
#include <vector>

namespace Torvane::ArtGen {

// One sound of assets/sounds: its key (the file's base name) and how it is made.
struct SoundSpec {
    std::string key;
    std::function<Sound()> make;
    bool loops = false;  // music that plays round and round
};

std::vector<SoundSpec> EffectSounds();
std::vector<SoundSpec> MusicSounds();

}  // namespace Torvane::ArtGen
