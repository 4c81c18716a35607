/*
 * Reads the id of the gun in use, a PlayerEquipment per owned gun and a flag.
 */
#include "src/model/PlayerEquip.h"

namespace Torvane::Model {

PlayerEquip::PlayerEquip(const Json& json)
    : EquipID(ReadInt(json, "equip_id")),
      Equipments(ReadRecords<PlayerEquipment>(json, "equipments")),
      IsChest(ReadBool(json, "is_chest")) {}

}  // namespace Torvane::Model
