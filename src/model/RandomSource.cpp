#include "src/model/RandomSource.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

namespace Torvane::Model {
namespace {

RandomSource::SeedSource gSeedSource;

// Distinct for every call: a random start counted on, each step mixed by SplitMix64's finaliser,
// which maps distinct inputs to distinct outputs.
std::uint64_t FreshSeed() {
    static const std::uint64_t start = [] {
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    }();
    static std::atomic<std::uint64_t> count{0};
    std::uint64_t z = start + count.fetch_add(1, std::memory_order_relaxed) * 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

}  // namespace

RandomSource::ScopedSeedSource::ScopedSeedSource(SeedSource source) : _previous(std::move(gSeedSource)) {
    gSeedSource = std::move(source);
}

RandomSource::ScopedSeedSource::~ScopedSeedSource() { gSeedSource = std::move(_previous); }

RandomSource::RandomSource() : _generator(NextSeed()) {}

RandomSource::RandomSource(std::uint64_t seed) : _generator(seed) {}

double RandomSource::NextDouble() { return std::uniform_real_distribution<double>(0.0, 1.0)(_generator); }

std::int64_t RandomSource::NextInt(std::int64_t first, std::int64_t end) {
    if (end <= first) {
        return first;
    }
    return std::uniform_int_distribution<std::int64_t>(first, end - 1)(_generator);
}

float RandomSource::NextFloat(float low, float high) {
    if (high <= low) {
        return low;
    }
    // The distribution leaves out its upper bound, so it gets the next float above `high`; its
    // rounding may still reach that bound, which counts as `high`.
    const float past = std::nextafter(high, std::numeric_limits<float>::infinity());
    return std::min(std::uniform_real_distribution<float>(low, past)(_generator), high);
}

std::uint64_t RandomSource::NextSeed() { return gSeedSource ? gSeedSource() : FreshSeed(); }

}  // namespace Torvane::Model
