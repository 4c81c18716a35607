#pragma once

#include "src/model/JsonReader.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Torvane::Model {

// One gun of the shop. Every member is required except "name", which may be missing.
struct Equipment {
    explicit Equipment(const Json& json);

    std::int32_t Damage = 0;
    std::int32_t DamagePercent = 0;
    // Whether the player is using it.
    std::int32_t Equip = 0;
    // The id the gun operations send.
    std::int32_t EquipmentId = 0;
    std::optional<std::string> Name;
    std::int32_t Expire = 0;
    std::int64_t ExpireAt = 0;
    std::int32_t Persistence = 0;
    // In diamonds.
    std::int32_t Price = 0;
    std::int32_t Rate = 0;
    std::int32_t RatePercent = 0;
    std::int32_t Token = 0;
    std::int32_t Chest = 0;
};

}  // namespace Torvane::Model
