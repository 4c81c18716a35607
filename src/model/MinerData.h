#pragma once

#include "src/model/JsonReader.h"

#include <cstdint>

namespace Torvane::Model {

// The player's miner at a glance: the income waiting to be received and the tickets to spend.
struct MinerData {
    explicit MinerData(const Json& json);

    // The most income that can wait to be received.
    std::int32_t Capacity;
    std::int32_t Diamonds;
    // Income waiting to be received.
    std::int32_t Income;
    std::int32_t Slots;
    // The player's ticket balance.
    std::int32_t Ticket;
};

}  // namespace Torvane::Model
