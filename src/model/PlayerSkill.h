#pragma once

#include "src/model/JsonReader.h"

#include <cstdint>

namespace Torvane::Model {

// The levels of the two skills and what the next level of each costs.
struct PlayerSkill {
    explicit PlayerSkill(const Json& json);

    std::int32_t Damage;
    std::int32_t DamageNextFee;
    // The fire-rate level, where a game's difficulty starts.
    std::int32_t Rate;
    std::int32_t RateNextFee;
};

}  // namespace Torvane::Model
