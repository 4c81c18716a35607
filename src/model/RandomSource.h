#pragma once

#include <cstdint>
#include <functional>
#include <random>

namespace Torvane::Model {

// The pseudo-random draws of a game: barrel rewards, spawn positions, payout factors. Every source
// takes its seed from the process's seed source, which by default gives each source a fresh seed,
// even many in the same instant; a test installs its own seeds to replay a game exactly.
// Used from the main thread.
class RandomSource {
public:
    using SeedSource = std::function<std::uint64_t()>;

    // Installs a seed source while it lives; the previous one comes back when it goes.
    class ScopedSeedSource {
    public:
        explicit ScopedSeedSource(SeedSource source);
        ~ScopedSeedSource();
        ScopedSeedSource(const ScopedSeedSource&) = delete;
        ScopedSeedSource& operator=(const ScopedSeedSource&) = delete;

    private:
        SeedSource _previous;
    };

    // Seeded from the seed source.
    RandomSource();
    explicit RandomSource(std::uint64_t seed);

    // Uniform in [0, 1).
    double NextDouble();
    // Uniform in [first, end); `first` when the range is empty.
    std::int64_t NextInt(std::int64_t first, std::int64_t end);
    // Uniform in [low, high], both ends included.
    float NextFloat(float low, float high);

    // The next seed of the installed seed source.
    static std::uint64_t NextSeed();

private:
    std::mt19937_64 _generator;
};

}  // namespace Torvane::Model
