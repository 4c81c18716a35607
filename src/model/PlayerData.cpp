#include "src/model/PlayerData.h"

namespace Torvane::Model {
namespace {

std::vector<Notice> ReadNotices(const Json& json) {
    std::vector<Notice> notices;
    for (const std::int32_t value : ReadInts(json, "notices")) {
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

}  // namespace Torvane::Model
