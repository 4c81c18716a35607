#pragma once

#include "server/economy/MissionRules.h"
#include "server/economy/UtcDay.h"

#include <cstdint>
#include <vector>

namespace Torvane::DevServer {

class Database;

// The players' daily missions in the store. A task's progress is what the store shows the player
// did in the UTC day (games, settlements, confirmed videos, movements, luck boxes); claims are
// kept by day, so everything starts afresh at the server's UTC midnight. Used inside a
// transaction.
class Missions {
public:
    struct TaskNow {
        const MissionRules::Task* task = nullptr;
        std::int64_t current = 0;
        bool received = false;
    };

    struct BoxNow {
        const MissionRules::Box* box = nullptr;
        bool opened = false;
    };

    struct Day {
        UtcDay day;
        int stars = 0;  // of the tasks claimed this day
        std::vector<TaskNow> tasks;
        std::vector<BoxNow> boxes;
    };

    Missions(Database& database, const MissionRules& rules) : _database(database), _rules(rules) {}

    // The player's missions in the UTC day of `now`.
    Day Read(std::int64_t userId, std::int64_t now) const;
    void ClaimTask(std::int64_t userId, const MissionRules::Task& task, std::int64_t now);
    void OpenBox(std::int64_t userId, const MissionRules::Box& box, std::int64_t now);

private:
    std::int64_t Progress(std::int64_t userId, MissionRules::Count count, const UtcDay& day) const;
    bool Claimed(std::int64_t userId, const UtcDay& day, std::string_view kind, int id) const;
    void Claim(std::int64_t userId, std::string_view kind, int id, int star, std::int64_t now);

    Database& _database;
    const MissionRules& _rules;
};

}  // namespace Torvane::DevServer
