/*
 * Mixes the bytes of a name into a 64-bit state that advances on every draw, so the order of calls
 * decides which number each caller gets.
 */
#include "tools/artgen/Random.h"

namespace Torvane::ArtGen {

Random::Random(std::string_view name) : _state(0xcbf29ce484222325ull) {
    for (const char c : name) {
        // The cast gives the same seed whether plain char is signed or not.
        _state = (_state ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    }
}

std::uint64_t Random::Next() {
    std::uint64_t z = (_state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

float Random::Uniform(float low, float high) {
    // Keeps the top 24 bits, which a float holds exactly, so the unit stays below 1.
    const float unit = static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24);
    return low + (high - low) * unit;
}

}  // namespace Torvane::ArtGen
