#pragma once

#include <cstdint>
#include <optional>

namespace Torvane::DevServer {

class Database;

// One log per game a player starts: what the game started with, and what it settled for. Used
// inside a transaction.
class GameLogs {
public:
    struct Log {
        std::int64_t id = 0;
        std::int64_t userId = 0;
        std::int64_t startedAtMicros = 0;
        int startDifficulty = 0;
        int tokenPercent = 0;
        std::optional<std::int64_t> settledCoin;  // nothing while open
        bool diamondsClaimed = false;
    };

    explicit GameLogs(Database& database) : _database(database) {}

    // The new log's id.
    std::int64_t Open(std::int64_t userId, std::int64_t startedAtMicros, int startDifficulty, int tokenPercent);
    std::optional<Log> Find(std::int64_t logId) const;
    void Settle(std::int64_t logId, std::int64_t coin, std::int64_t now);
    void MarkDiamondsClaimed(std::int64_t logId);

private:
    Database& _database;
};

}  // namespace Torvane::DevServer
