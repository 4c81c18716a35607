/*
 * Assembles the player's state from nested JSON objects, each handed to the constructor of its own
 * record type, and sums it up as one line of text.
 */
#include "src/model/PlayerData.h"

#include <sstream>

namespace Torvane::Model {
namespace {

std::vector<Notice> ReadNotices(const Json& json) {
    std::vector<Notice> notices;
    for (const std::int32_t value : ReadInts(json, "notices")) {
        // The cast checks nothing: a number that matches no enumerator still enters the list, so
        // code that switches on a notice must allow for it.
        notices.push_back(static_cast<Notice>(value));
    }
    return notices;
}

}  // namespace

PlayerData::PlayerData(const Json& json)
    : UserID(ReadInt(json, "id")),
      Asset(ReadRecord<PlayerAsset>(json, "asset")),
      Attr(ReadRecord<PlayerAttr>(json, "attr")),
      Equip(ReadRecord<PlayerEquip>(json, "equip")),
      Skill(ReadRecord<PlayerSkill>(json, "skill")),
      Notices(ReadNotices(json)) {}

std::string PlayerData::Describe() const {
    std::ostringstream text;
    // Damage and rate here are the skill levels, not the fields of the same names in Attr.
    text << "tickets " << Asset.Ticket << ", diamonds " << Asset.Diamonds << ", energy " << Asset.Energy << " (next at "
         << Asset.EnergyNextAt << "), damage " << Skill.Damage << " (next fee " << Skill.DamageNextFee << "), rate "
         << Skill.Rate << " (next fee " << Skill.RateNextFee << "), gun " << Equip.EquipID << ", notices "
         << Notices.size();
    return text.str();
}

}  // namespace Torvane::Model
