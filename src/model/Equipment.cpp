#include "src/model/Equipment.h"

namespace Torvane::Model {

// Read in the server's member order, where "chest" follows "price"; the first member that fails
// is the one the error names.
Equipment::Equipment(const Json& json) {
    Damage = ReadInt(json, "damage");
    DamagePercent = ReadInt(json, "damage_percent");
    Equip = ReadInt(json, "equip");
    EquipmentId = ReadInt(json, "equipment_id");
    Name = ReadTextOrNull(json, "name");
    Expire = ReadInt(json, "expire");
    ExpireAt = ReadLong(json, "expire_at");
    Persistence = ReadInt(json, "persistence");
    Price = ReadInt(json, "price");
    Chest = ReadInt(json, "chest");
    Rate = ReadInt(json, "rate");
    RatePercent = ReadInt(json, "rate_percent");
    Token = ReadInt(json, "token");
}

}  // namespace Torvane::Model
