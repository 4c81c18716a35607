#pragma once

#include <cstdint>

namespace Torvane::Model {

// An announcement waiting for the player. Values the client does not know may arrive; they are
// kept as they are.
enum class Notice : std::int32_t {
    InviteReward = 1,
    EquipmentReward = 2,
};

}  // namespace Torvane::Model
