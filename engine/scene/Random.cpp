#include "engine/scene/Random.h"

#include <random>

namespace Torvane::Engine {
namespace {

std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

std::mt19937_64& EffectGenerator() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

}  // namespace

float Random::Value() {
    // A whole number of 2^-24 steps, so that 1 itself can come up and every float step is fair.
    constexpr std::uint32_t kSteps = 1u << 24;
    std::uniform_int_distribution<std::uint32_t> steps(0, kSteps);
    return static_cast<float>(steps(Generator())) / static_cast<float>(kSteps);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    std::uniform_int_distribution<int> values(min, max - 1);
    return values(Generator());
}

std::uint64_t Random::EffectSeed() { return EffectGenerator()(); }

void Random::Seed(std::uint32_t seed) {
    Generator().seed(seed);
    EffectGenerator().seed(seed);
}

}  // namespace Torvane::Engine
