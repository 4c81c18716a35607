#pragma once

#include "src/model/PropType.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Torvane::Model {

// What one barrel pays when it breaks. A drawn reward fills in exactly one kind: coins, a token
// amount or a power-up; an empty one pays nothing.
struct BarrelReward {
    std::int32_t Coin = 0;
    std::optional<std::string> Symbol = std::nullopt;
    float Balance = 0;
    PropType Prop = PropType::None;
    // Seconds.
    std::int64_t PropDuration = 0;

    bool operator==(const BarrelReward&) const = default;
};

}  // namespace Torvane::Model
