#pragma once

#include <cstdint>
#include <string_view>

namespace Torvane::ArtGen {

// The generator's own pseudo-random numbers (SplitMix64): the same seed gives the same art on
// every machine and compiler, which the standard library's distributions do not promise.
class Random {
public:
    // Seeded from a name, so each sprite or sound draws the same numbers whatever else changes.
    explicit Random(std::string_view name);

    std::uint64_t Next();
    // Uniform in [low, high).
    float Uniform(float low, float high);

private:
    std::uint64_t _state;
};

}  // namespace Torvane::ArtGen
