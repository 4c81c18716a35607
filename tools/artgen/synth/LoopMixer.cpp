/*
 * Sums voices into a buffer whose length is fixed at construction, wrapping the write position so
 * that tails land on the loop's beginning.
 */
#include "tools/artgen/synth/LoopMixer.h"

#include <cmath>
#include <stdexcept>

namespace Torvane::ArtGen {

LoopMixer::LoopMixer(int sampleRate, double seconds) {
    const auto length = static_cast<std::size_t>(std::llround(seconds * sampleRate));
    if (length == 0) {
        throw std::invalid_argument("a loop needs a length of at least one sample");
    }
    _sound.sampleRate = sampleRate;
    _sound.samples.assign(length, 0.0f);
}

void LoopMixer::Add(double startSeconds, const std::vector<float>& voice, float gain) {
    const auto length = static_cast<long long>(_sound.samples.size());
    // The remainder keeps the sign of the start, so a start before zero needs one length added: in
    // a loop of 100 samples, -30 becomes 70.
    long long index = std::llround(startSeconds * _sound.sampleRate) % length;
    if (index < 0) {
        index += length;
    }
    for (const float sample : voice) {
        _sound.samples[static_cast<std::size_t>(index)] += sample * gain;
        if (++index == length) {
            index = 0;
        }
    }
}

}  // namespace Torvane::ArtGen
