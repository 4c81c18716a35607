#pragma once

#include "src/model/JsonReader.h"
#include "src/model/MinerCard.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Torvane::Model {

// The player's miner slots in order, with the cards mounted in them.
struct MinerSlot {
    explicit MinerSlot(const Json& json);

    // Total income per hour of the mounted cards.
    std::int32_t Harvest;
    // One entry per slot: its card, or nothing for an empty slot. No entries at all when the
    // server sends no slot list.
    std::vector<std::optional<MinerCard>> Slots;
};

}  // namespace Torvane::Model
