#pragma once

#include "src/model/JsonReader.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Torvane::Model {

// One reward box of the star track. Read by direct conversion: a missing text gives none.
// `Ticket` counts coins and `Coupon` tickets.
struct MissionProgress {
    explicit MissionProgress(const Json& json);

    std::int32_t Coupon;
    std::int32_t Diamond;
    // The id of the gun the box lends.
    std::int32_t Equipment;
    // Sent as "stage_id".
    std::int32_t Id;
    // 1 once opened.
    std::int32_t IsReceived;
    std::optional<std::string> Reward;
    // The stars that open it.
    std::int32_t Star;
    std::int32_t Ticket;
};

}  // namespace Torvane::Model
