#pragma once

#include <cstdint>

namespace Torvane::Model {

// The kind of a reward, as a team's "reward_type" names it.
enum class AssetType : std::int32_t {
    Ticket = 2,
    Energy = 4,
    Diamonds = 5,
};

}  // namespace Torvane::Model
