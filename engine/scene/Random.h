#pragma once

#include <cstdint>

namespace Torvane::Engine {

// The engine's random numbers, for gameplay draws, and a stream of their own for effects (how a
// burst scatters) so that showing one never shifts the gameplay's draws. Main thread only; tests
// seed them to replay a draw.
class Random {
public:
    // Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform in [min, max): the upper end is excluded; an empty range gives `min`.
    static int Range(int min, int max);
    // Uniform in [0, 1], both ends included.
    static float Value();
    // The next seed of the effects' stream.
    static std::uint64_t EffectSeed();
    // Seeds both streams.
    static void Seed(std::uint32_t seed);
};

}  // namespace Torvane::Engine
