#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace Torvane::Testing {

// One gun of the shop as "equipment_shop" sends it: no attributes; a caller sets those it needs.
struct GunRecord {
    int id = 1;
    std::string name = "Gun";
    int price = 0;
    // The holding duration shown on the card, seconds.
    int expire = 86400;
    std::int64_t expireAt = 0;
    int equip = 0;

    nlohmann::ordered_json ToJson() const;
};

}  // namespace Torvane::Testing
