/*
 * Keeps a game's row through its life: Open inserts it, Settle adds the result and
 * MarkDiamondsClaimed sets a flag once the advert's diamonds are paid out. The updates go by id
 * alone and do not look at the row's state, so callers Find the log first and check its owner and
 * whether it is still open.
 */
#include "server/economy/GameLogs.h"

#include "server/store/Database.h"

namespace Torvane::DevServer {

std::int64_t GameLogs::Open(std::int64_t userId, std::int64_t startedAtMicros, int startDifficulty, int tokenPercent) {
    _database.Execute(
        "INSERT INTO game_logs (user_id, started_at_us, start_difficulty, token_percent) VALUES (?1, ?2, ?3, ?4)",
        userId, startedAtMicros, startDifficulty, tokenPercent);
    return _database.LastInsertId();
}

std::optional<GameLogs::Log> GameLogs::Find(std::int64_t logId) const {
    auto rows = _database.Select(
        "SELECT user_id, started_at_us, start_difficulty, token_percent, coin, settled_at, diamonds_claimed "
        "FROM game_logs WHERE id = ?1",
        logId);
    if (!rows.Next()) {
        return std::nullopt;
    }
    Log log{logId,        rows.Int(0),     rows.Int(1), static_cast<int>(rows.Int(2)), static_cast<int>(rows.Int(3)),
            std::nullopt, rows.Int(6) != 0};
    // The settlement time, not the coins, tells whether a game is open, since a game may settle
    // for 0 coins.
    if (!rows.IsNull(5)) {
        log.settledCoin = rows.Int(4);
    }
    return log;
}

void GameLogs::Settle(std::int64_t logId, std::int64_t coin, std::int64_t now) {
    _database.Execute("UPDATE game_logs SET coin = ?2, settled_at = ?3 WHERE id = ?1", logId, coin, now);
}

void GameLogs::MarkDiamondsClaimed(std::int64_t logId) {
    _database.Execute("UPDATE game_logs SET diamonds_claimed = 1 WHERE id = ?1", logId);
}

}  // namespace Torvane::DevServer
