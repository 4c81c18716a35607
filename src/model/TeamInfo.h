#pragma once

#include "src/model/JsonReader.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Torvane::Model {

// The player's team and the invitation rules the invite screen explains.
struct TeamInfo {
    explicit TeamInfo(const Json& json);

    // Appended to the configured "share_uri" to make the invitation link.
    std::optional<std::string> InviteCode;
    std::int64_t Commission;
    std::int64_t MemberCount;
    // An AssetType value: what an invitation earns.
    std::int32_t RewardType;
    // Earned per invited friend.
    std::int64_t RewardAmount;
    // The daily claim limit, in invitations.
    std::int64_t TeamRewardTimesLimit;
    std::int64_t TeamRewardTimes;
    // The reward per unit a friend recharges.
    std::int32_t CommissionRate;
};

}  // namespace Torvane::Model
