#pragma once

#include "src/model/JsonReader.h"
#include "src/model/PlayerEquipment.h"

#include <cstdint>
#include <vector>

namespace Torvane::Model {

// The gun in use and the guns the player owns.
struct PlayerEquip {
    explicit PlayerEquip(const Json& json);

    std::int32_t EquipID;
    std::vector<PlayerEquipment> Equipments;
    // A bomb breaks token barrels too.
    bool IsChest;
};

}  // namespace Torvane::Model
