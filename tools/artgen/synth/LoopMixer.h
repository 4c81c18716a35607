#pragma once

#include "tools/artgen/synth/Sound.h"

#include <vector>

namespace Torvane::ArtGen {

// Mixes voices into a loop of fixed length: whatever runs past the end carries on from the
// start, so the last sample leads into the first as smoothly as any two others.
class LoopMixer {
public:
    LoopMixer(int sampleRate, double seconds);

    // Adds a voice starting at `startSeconds` into the loop.
    void Add(double startSeconds, const std::vector<float>& voice, float gain = 1);
    const Sound& Result() const { return _sound; }

private:
    Sound _sound;
};

}  // namespace Torvane::ArtGen
