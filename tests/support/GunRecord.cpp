/*
 * Writes a gun as one JSON object: the record's own fields go in unchanged, and the attributes it
 * does not hold are sent as 0.
 */
#include "tests/support/GunRecord.h"

namespace Torvane::Testing {

nlohmann::ordered_json GunRecord::ToJson() const {
    return {{"damage", 0},      {"damage_percent", 0},   {"equip", equip},   {"equipment_id", id}, {"name", name},
            {"expire", expire}, {"expire_at", expireAt}, {"persistence", 0}, {"price", price},     {"chest", 0},
            {"rate", 0},        {"rate_percent", 0},     {"token", 0}};
}

}  // namespace Torvane::Testing
