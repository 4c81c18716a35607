/*
 * Builds the team rules from a settings reader, giving each number its allowed range, so the code
 * that uses them can rely on positive rewards, limits and claim times.
 */
#include "server/economy/TeamRules.h"

#include "server/SettingsReader.h"
#include "server/economy/UtcDay.h"

namespace Torvane::DevServer {

TeamRules TeamRules::Read(const SettingsReader& reader) {
    TeamRules rules;
    rules.rewardType = ReadRewardType(reader, "reward_type");
    rules.rewardAmount = reader.Small("reward_amount", 1, 1'000'000);
    rules.dailyClaimLimit = reader.Small("daily_claim_limit", 1, 1000);
    rules.commissionRate = reader.Small("commission_rate", 0, 1'000'000);
    // Days become seconds here, to be added to Unix times directly: 7 days are 604800.
    rules.claimWithinSeconds = reader.Whole("claim_within_days", 1, 3650) * UtcDay::kSeconds;
    return rules;
}

}  // namespace Torvane::DevServer
