#pragma once

#include "server/economy/RewardType.h"

#include <cstdint>

namespace Torvane::DevServer {

class SettingsReader;

// The numbers of invitations and team commissions, from the "team" object of the server's
// settings file.
class TeamRules {
public:
    using RewardType = Torvane::DevServer::RewardType;

    // Throws ServerSettingsError naming the member that is wrong.
    static TeamRules Read(const SettingsReader& reader);

    RewardType rewardType = RewardType::Diamonds;  // what a friend's join earns the inviter
    int rewardAmount = 1;
    int dailyClaimLimit = 1;              // join rewards claimed a UTC day
    int commissionRate = 0;               // diamonds per whole USDT a friend deposits
    std::int64_t claimWithinSeconds = 0;  // an unclaimed record is invalid after this
};

}  // namespace Torvane::DevServer
