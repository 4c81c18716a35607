#pragma once

#include "src/model/JsonReader.h"

#include <cstdint>

namespace Torvane::Model {

// The player's balances and energy.
struct PlayerAsset {
    explicit PlayerAsset(const Json& json);

    // The player's coins.
    std::int32_t Ticket;
    std::int32_t Diamonds;
    // A game costs energy.
    std::int32_t Energy;
    std::int32_t EnergySettleAt;
    // Unix seconds when the next energy point is due.
    std::int32_t EnergyNextAt;
    std::int32_t EnergyMax;
    std::int32_t FishHighestScore;
};

}  // namespace Torvane::Model
