#pragma once

#include "src/model/JsonReader.h"
#include "src/model/MinerCard.h"

#include <cstdint>

namespace Torvane::Model {

// What repairing a card would restore and cost.
struct CardRepairInfo {
    explicit CardRepairInfo(const Json& json);

    // The card as the server holds it now.
    MinerCard Card;
    std::int32_t MaxDurability;
    // The cost in tickets as the server sends it, sign and all.
    std::int32_t TicketCost;
};

}  // namespace Torvane::Model
