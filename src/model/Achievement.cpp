/*
 * Fills an achievement from its JSON object through the typed readers. Members are initialised in
 * the order the struct declares them, whatever order this list has.
 */
#include "src/model/Achievement.h"

namespace Torvane::Model {

Achievement::Achievement(const Json& json)
    : Id(ReadInt(json, "id")),
      AchievementType(ReadInt(json, "achievement_type")),
      Title(ReadText(json, "title")),
      Current(ReadInt(json, "current")),
      Target(ReadInt(json, "target")),
      RewardType(ReadInt(json, "reward_type")),
      RewardAmount(ReadInt(json, "reward_amount")),
      IsReceived(ReadInt(json, "is_received")),
      ReceivedAt(ReadLong(json, "received_at")) {}

}  // namespace Torvane::Model
