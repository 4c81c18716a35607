#pragma once

#include <cstdint>

namespace Torvane::Engine {

// The engine's random numbers, for gameplay draws and effects. Main thread only; tests seed it
// to replay a draw.
class Random {
public:
    // Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform in [min, max): the upper end is excluded; an empty range gives `min`.
    static int Range(int min, int max);
    // Uniform in [0, 1], both ends included.
    static float Value();
    static void Seed(std::uint32_t seed);
};

}  // namespace Torvane::Engine
