/*
 * Reads one reward box, in which only the reward text may be absent or null.
 */
#include "src/model/MissionProgress.h"

namespace Torvane::Model {

// `is_received` is read as an integer, so a JSON true throws.
MissionProgress::MissionProgress(const Json& json)
    : Coupon(ReadInt(json, "coupon")),
      Diamond(ReadInt(json, "diamond")),
      Equipment(ReadInt(json, "equipment")),
      Id(ReadInt(json, "id")),
      IsReceived(ReadInt(json, "is_received")),
      Reward(ReadTextOrNull(json, "reward")),
      Star(ReadInt(json, "star")),
      Ticket(ReadInt(json, "ticket")) {}

}  // namespace Torvane::Model
