/*
 * Works out a player's progress from the store's tables and records claimed rewards. Read joins
 * each rule with a count from Progress and the time of its claim, if there is one. No running
 * counter is kept, so removing rows from the counted tables would lower the progress shown.
 * MarkReceived tests neither Reached nor an earlier claim: the caller has to check the State
 * first, in the same transaction.
 */
#include "server/economy/Achievements.h"

#include "server/economy/MovementLedger.h"
#include "server/store/Database.h"

namespace Torvane::DevServer {

std::vector<Achievements::State> Achievements::Read(std::int64_t userId) const {
    std::vector<State> states;
    for (const auto& achievement : _rules.achievements) {
        states.push_back(Read(userId, achievement));
    }
    return states;
}

Achievements::State Achievements::Read(std::int64_t userId, const AchievementRules::Achievement& achievement) const {
    // The State points at the rule instead of copying it, so the rules must outlive it. receivedAt
    // stays empty while there is no claim row.
    return {.achievement = &achievement,
            .current = Progress(userId, achievement.count),
            .receivedAt = _database.SelectInt(
                "SELECT claimed_at FROM achievement_claims WHERE user_id = ?1 AND achievement_id = ?2", userId,
                achievement.id)};
}

void Achievements::MarkReceived(std::int64_t userId, const AchievementRules::Achievement& achievement,
                                std::int64_t now) {
    // The reward's type and amount are copied into the row, so it still tells what was granted
    // after the settings change.
    _database.Execute(
        "INSERT INTO achievement_claims (user_id, achievement_id, reward_type, reward_amount, claimed_at) "
        "VALUES (?1, ?2, ?3, ?4, ?5)",
        userId, achievement.id, static_cast<int>(achievement.rewardType), achievement.rewardAmount, now);
}

std::int64_t Achievements::Progress(std::int64_t userId, AchievementRules::Count count) const {
    using Count = AchievementRules::Count;
    switch (count) {
        case Count::Games:
            return _database
                .SelectInt("SELECT count(*) FROM game_logs WHERE user_id = ?1 AND settled_at IS NOT NULL", userId)
                .value_or(0);
        case Count::Coins:
            // An SQL sum over no rows is null; coalesce makes it 0 for a player without games.
            return _database.SelectInt("SELECT coalesce(sum(coin), 0) FROM game_logs WHERE user_id = ?1", userId)
                .value_or(0);
        case Count::Draws:
            return _database.SelectInt("SELECT count(*) FROM miner_draws WHERE user_id = ?1", userId).value_or(0);
        case Count::Syntheses:
            // A composition is one movement of its fee, never 0.
            return _database
                .SelectInt("SELECT count(*) FROM movements WHERE user_id = ?1 AND reason = ?2", userId,
                           MovementLedger::NameOf(MovementLedger::Reason::Composition))
                .value_or(0);
        case Count::Addresses:
            return _database.SelectInt("SELECT count(*) FROM withdraw_addresses WHERE user_id = ?1", userId)
                .value_or(0);
        case Count::Invites:
            return _database.SelectInt("SELECT count(*) FROM invitations WHERE inviter_id = ?1", userId).value_or(0);
    }
    // Reached just for a value outside the enum, as each named count returns above.
    return 0;
}

}  // namespace Torvane::DevServer
