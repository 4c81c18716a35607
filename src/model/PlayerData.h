#pragma once

#include "src/model/JsonReader.h"
#include "src/model/Notice.h"
#include "src/model/PlayerAsset.h"
#include "src/model/PlayerAttr.h"
#include "src/model/PlayerEquip.h"
#include "src/model/PlayerSkill.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Torvane::Model {

// The player's game state: balances, attributes, guns, skills and pending announcements.
struct PlayerData {
    explicit PlayerData(const Json& json);

    // The record in one line, for the log.
    std::string Describe() const;

    std::int32_t UserID;
    PlayerAsset Asset;
    PlayerAttr Attr;
    PlayerEquip Equip;
    PlayerSkill Skill;
    std::vector<Notice> Notices;
};

}  // namespace Torvane::Model
