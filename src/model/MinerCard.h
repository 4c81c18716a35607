#pragma once

#include "src/model/JsonReader.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Torvane::Model {

// One miner card the player holds.
struct MinerCard {
    explicit MinerCard(const Json& json);

    // The card kind.
    std::int32_t CardID;
    std::int32_t Durability;
    // Income per hour.
    std::int32_t Harvest;
    // The card itself, which the card operations send.
    std::int32_t ID;
    // Address of the card picture.
    std::optional<std::string> Image;
    std::int32_t Level;
    // Unix time in seconds of the card's next settlement; 0 or less when none.
    std::int32_t NextSettleAt;
    // A MinerCardQuality value.
    std::int32_t Quality;
    // The slot number the card is mounted in; 0 or less when not mounted.
    std::int32_t Slot;
};

}  // namespace Torvane::Model
