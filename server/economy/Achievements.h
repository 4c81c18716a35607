#pragma once

#include "server/economy/AchievementRules.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Torvane::DevServer {

class Database;

// The players' lifetime achievements in the store. Progress is what the store shows the player
// has done since the account began (settled games and their coins, luck boxes, compositions,
// saved withdrawal addresses, invited friends); each achievement's reward is claimed once, ever.
// Used inside a transaction.
class Achievements {
public:
    struct State {
        const AchievementRules::Achievement* achievement = nullptr;
        std::int64_t current = 0;
        std::optional<std::int64_t> receivedAt;

        bool Reached() const { return current >= achievement->target; }
    };

    Achievements(Database& database, const AchievementRules& rules) : _database(database), _rules(rules) {}

    // Every achievement of the rules, in order.
    std::vector<State> Read(std::int64_t userId) const;
    State Read(std::int64_t userId, const AchievementRules::Achievement& achievement) const;
    // Records the claim; the reward itself moves through the ledger.
    void MarkReceived(std::int64_t userId, const AchievementRules::Achievement& achievement, std::int64_t now);

private:
    std::int64_t Progress(std::int64_t userId, AchievementRules::Count count) const;

    Database& _database;
    const AchievementRules& _rules;
};

}  // namespace Torvane::DevServer
