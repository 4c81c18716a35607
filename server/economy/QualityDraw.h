#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace Torvane::DevServer {

// Draws the quality of each card of a luck box by the weights of the settings. The numbers
// come from the operating system's cryptographic generator, so no player can foresee a box;
// a seed makes the draws repeatable, for tests and repeatable headless runs only.
class QualityDraw {
public:
    // `weights` by quality from 1, at least one above 0.
    QualityDraw(std::vector<int> weights, std::optional<std::uint64_t> seed);

    // A quality from 1.
    int Next();

private:
    std::uint64_t Below(std::uint64_t bound);

    std::vector<int> _weights;
    std::uint64_t _total = 0;
    std::optional<std::mt19937_64> _seeded;
};

}  // namespace Torvane::DevServer
