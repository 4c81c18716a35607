/*
 * Reads a player's missions for one UTC day and records claims. Progress is counted afresh from
 * the tables other actions fill, so no counter has to be kept or reset; only claims are stored
 * here, each under its day. Claiming does not check targets, stars or earlier claims, so a caller
 * decides from Read first and then claims with the same moment, inside one transaction.
 */
#include "server/economy/Missions.h"

#include "server/economy/MovementLedger.h"
#include "server/store/Database.h"

namespace Torvane::DevServer {
namespace {

constexpr std::string_view kTask = "task";
constexpr std::string_view kBox = "box";
// Game starts are stored in microseconds while the other times are in seconds, so the day's bounds
// are scaled for that one query.
constexpr std::int64_t kMicros = 1'000'000;

}  // namespace

Missions::Day Missions::Read(std::int64_t userId, std::int64_t now) const {
    Day mission{.day = UtcDay::Of(now), .stars = 0, .tasks = {}, .boxes = {}};
    // Stars come from the claim rows, not from the current rules, so a task whose star value
    // changes later keeps what it paid when claimed. The sum over no rows is null in SQL, hence
    // the coalesce.
    mission.stars = static_cast<int>(
        _database
            .SelectInt(
                "SELECT coalesce(sum(star), 0) FROM mission_claims WHERE user_id = ?1 AND day = ?2 AND kind = ?3",
                userId, mission.day.number, kTask)
            .value_or(0));
    for (const auto& task : _rules.tasks) {
        // The entries point into the rules, so a Day must not outlive them.
        mission.tasks.push_back({.task = &task,
                                 .current = Progress(userId, task.count, mission.day),
                                 .received = Claimed(userId, mission.day, kTask, task.id)});
    }
    for (const auto& box : _rules.boxes) {
        mission.boxes.push_back({.box = &box, .opened = Claimed(userId, mission.day, kBox, box.id)});
    }
    return mission;
}

void Missions::ClaimTask(std::int64_t userId, const MissionRules::Task& task, std::int64_t now) {
    Claim(userId, kTask, task.id, task.star, now);
}

void Missions::OpenBox(std::int64_t userId, const MissionRules::Box& box, std::int64_t now) {
    // A box is recorded with 0 stars: opening it neither adds to the day's stars nor spends them.
    Claim(userId, kBox, box.id, 0, now);
}

// Counts what the player did from the day's start up to, but not including, its end, so an event
// on the boundary belongs to one day only.
std::int64_t Missions::Progress(std::int64_t userId, MissionRules::Count count, const UtcDay& day) const {
    using Count = MissionRules::Count;
    switch (count) {
        case Count::Games:
            return _database
                .SelectInt(
                    "SELECT count(*) FROM game_logs WHERE user_id = ?1 AND started_at_us >= ?2 AND "
                    "started_at_us < ?3",
                    userId, day.Start() * kMicros, day.End() * kMicros)
                .value_or(0);
        // Coins go by the time of settlement, not of the start: a game begun before midnight and
        // settled after it counts as a game on the first day and as coins on the second.
        case Count::Coins:
            return _database
                .SelectInt(
                    "SELECT coalesce(sum(coin), 0) FROM game_logs WHERE user_id = ?1 AND settled_at >= ?2 "
                    "AND settled_at < ?3",
                    userId, day.Start(), day.End())
                .value_or(0);
        case Count::Videos:
            return _database
                .SelectInt(
                    "SELECT count(*) FROM ad_impressions WHERE user_id = ?1 AND confirmed_at >= ?2 AND "
                    "confirmed_at < ?3",
                    userId, day.Start(), day.End())
                .value_or(0);
        case Count::Skills:
            // A level bought is one movement of its fee.
            return _database
                .SelectInt(
                    "SELECT count(*) FROM movements WHERE user_id = ?1 AND reason = ?2 AND "
                    "moved_at >= ?3 AND moved_at < ?4",
                    userId, MovementLedger::NameOf(MovementLedger::Reason::Skill), day.Start(), day.End())
                .value_or(0);
        case Count::Draws:
            return _database
                .SelectInt("SELECT count(*) FROM miner_draws WHERE user_id = ?1 AND drawn_at >= ?2 AND drawn_at < ?3",
                           userId, day.Start(), day.End())
                .value_or(0);
    }
    // Reached only by a value outside the enum, which then shows no progress.
    return 0;
}

// The query yields a value only when a matching row exists, so having one is the answer.
bool Missions::Claimed(std::int64_t userId, const UtcDay& day, std::string_view kind, int id) const {
    return _database
        .SelectInt("SELECT 1 FROM mission_claims WHERE user_id = ?1 AND day = ?2 AND kind = ?3 AND item_id = ?4",
                   userId, day.number, kind, id)
        .has_value();
}

// The day is derived from `now` just as Read does it, so a claim shows up in a reading of the same
// day. Storing `star` in the row is what lets Read sum the stars without the rules.
void Missions::Claim(std::int64_t userId, std::string_view kind, int id, int star, std::int64_t now) {
    _database.Execute(
        "INSERT INTO mission_claims (user_id, day, kind, item_id, star, claimed_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
        userId, UtcDay::Of(now).number, kind, id, star, now);
}

}  // namespace Torvane::DevServer
