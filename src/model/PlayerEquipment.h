#pragma once

#include "src/model/JsonReader.h"

#include <cstdint>

namespace Torvane::Model {

// One gun the player owns.
struct PlayerEquipment {
    explicit PlayerEquipment(const Json& json);

    std::int32_t Equip;
    std::int32_t ExpireAt;
    std::int32_t HookID;
    std::int32_t Persistence;
};

}  // namespace Torvane::Model
