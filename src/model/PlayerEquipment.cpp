/*
 * Reads the four integers of one gun; PlayerEquip builds these records from its "equipments" list.
 */
#include "src/model/PlayerEquipment.h"

namespace Torvane::Model {

PlayerEquipment::PlayerEquipment(const Json& json)
    : Equip(ReadInt(json, "equip")),
      ExpireAt(ReadInt(json, "expire_at")),
      HookID(ReadInt(json, "hook_id")),
      Persistence(ReadInt(json, "persistence")) {}

}  // namespace Torvane::Model
