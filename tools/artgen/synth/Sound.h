#pragma once

#include <vector>

namespace Torvane::ArtGen {

// A mono sound: samples from -1 to 1 at a sample rate.
struct Sound {
    int sampleRate = 44100;
    std::vector<float> samples;

    double Seconds() const { return static_cast<double>(samples.size()) / sampleRate; }
};

}  // namespace Torvane::ArtGen
