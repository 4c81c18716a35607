#include "server/economy/TeamRules.h"

#include "server/SettingsReader.h"
#include "server/economy/UtcDay.h"

namespace Torvane::DevServer {

TeamRules TeamRules::Read(const SettingsReader& reader) {
    TeamRules rules;
    const int type = reader.Small("reward_type", 2, 5);
    if (type != static_cast<int>(RewardType::Ticket) && type != static_cast<int>(RewardType::Energy) &&
        type != static_cast<int>(RewardType::Diamonds)) {
        reader.Refuse("reward_type", "2 (tickets), 4 (energy) or 5 (diamonds)");
    }
    rules.rewardType = static_cast<RewardType>(type);
    rules.rewardAmount = reader.Small("reward_amount", 1, 1'000'000);
    rules.dailyClaimLimit = reader.Small("daily_claim_limit", 1, 1000);
    rules.commissionRate = reader.Small("commission_rate", 0, 1'000'000);
    rules.claimWithinSeconds = reader.Whole("claim_within_days", 1, 3650) * UtcDay::kSeconds;
    return rules;
}

}  // namespace Torvane::DevServer
