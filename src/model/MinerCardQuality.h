#pragma once

#include <cstdint>

namespace Torvane::Model {

// How rare a miner card is. All is only a filter: every quality.
enum class MinerCardQuality : std::int32_t {
    All = 0,
    Rough = 1,
    Rare = 2,
    Epic = 3,
};

}  // namespace Torvane::Model
