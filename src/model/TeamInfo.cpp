/*
 * Reads the team's figures and the invitation rules from one JSON object. Counts and amounts are
 * 64-bit, the reward type and commission rate 32-bit, and the invite code is optional.
 */
#include "src/model/TeamInfo.h"

namespace Torvane::Model {

TeamInfo::TeamInfo(const Json& json)
    : InviteCode(ReadText(json, "invite_code")),
      Commission(ReadLong(json, "commission")),
      MemberCount(ReadLong(json, "member_count")),
      RewardType(ReadInt(json, "reward_type")),
      RewardAmount(ReadLong(json, "reward_amount")),
      TeamRewardTimesLimit(ReadLong(json, "team_reward_times_limit")),
      TeamRewardTimes(ReadLong(json, "team_reward_times")),
      CommissionRate(ReadInt(json, "commission_rate")) {}

}  // namespace Torvane::Model
