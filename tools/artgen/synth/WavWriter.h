#pragma once

#include "tools/artgen/synth/Sound.h"

#include <string>

namespace Torvane::ArtGen {

// The bytes of a 16-bit PCM mono WAV file.
class WavWriter {
public:
    // Samples beyond -1 and 1 are clipped; each is rounded to the nearest 16-bit step.
    static std::string Encode(const Sound& sound);
};

}  // namespace Torvane::ArtGen
