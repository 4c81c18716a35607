/*
 * Turns the mission settings into checked rules, or refuses them by the name of the wrong member.
 * Tasks are read first, because their stars and targets feed later checks; each box is then read
 * against the stars of the box before it and the guns of the economy. The lookups depend on the
 * numbering that reading enforces.
 */
#include "server/economy/MissionRules.h"

#include "server/SettingsReader.h"
#include "server/economy/Economy.h"

#include <array>
#include <limits>
#include <string_view>
#include <utility>

namespace Torvane::DevServer {
namespace {

constexpr int kMostTasks = 20;
// 30 days, or 2,592,000 seconds, is the longest a box may lend a gun.
constexpr std::int64_t kMostLendingSeconds = 30 * 86400;

constexpr std::array<std::pair<std::string_view, MissionRules::Count>, 5> kCounts = {{
    {"games", MissionRules::Count::Games},
    {"coins", MissionRules::Count::Coins},
    {"videos", MissionRules::Count::Videos},
    {"skills", MissionRules::Count::Skills},
    {"draws", MissionRules::Count::Draws},
}};

// Reads one box. Passing `id` as both bounds forces the boxes to be numbered 1, 2, 3 in list
// order, and starting `star` at lastStar + 1 keeps their stars strictly ascending.
MissionRules::Box ReadBox(const SettingsReader& reader, int id, int lastStar, const Economy& economy) {
    MissionRules::Box box{.id = reader.Small("id", id, id),
                          .star = reader.Small("star", lastStar + 1, 1000),
                          .diamond = reader.Small("diamond", 0, 1'000'000),
                          .ticket = reader.Small("ticket", 0, 1'000'000),
                          .equipment = reader.Small("equipment", 0, static_cast<std::int64_t>(economy.guns.size())),
                          .equipmentSeconds = 0};
    if (box.equipment > 0) {
        // The bound on `equipment` above is the number of guns, so using this result without a
        // null check needs gun ids that run from 1 without gaps.
        if (economy.FindGun(box.equipment)->IsFree()) {
            reader.Refuse("equipment", "0 or a gun that is bought: a free gun is always held");
        }
        box.equipmentSeconds = reader.Whole("equipment_seconds", 60, kMostLendingSeconds);
    } else if (reader.Has("equipment_seconds")) {
        // A lending time without a gun is refused rather than silently ignored.
        reader.Refuse("equipment_seconds", "absent when the box lends no gun");
    }
    if (box.diamond == 0 && box.ticket == 0 && box.equipment == 0) {
        reader.Refuse("diamond", "a reward: diamond, ticket or equipment above 0");
    }
    return box;
}

}  // namespace

MissionRules MissionRules::Read(const SettingsReader& reader, const Economy& economy) {
    MissionRules rules;
    const auto tasks = reader.Objects("tasks");
    if (tasks.empty() || tasks.size() > kMostTasks) {
        reader.Refuse("tasks", "a list of 1 to " + std::to_string(kMostTasks) + " tasks");
    }
    int stars = 0;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        const int id = static_cast<int>(i) + 1;
        rules.tasks.push_back({.id = tasks[i].Small("id", id, id),
                               .count = tasks[i].OneOf("count", kCounts),
                               .title = tasks[i].Text("title"),
                               .target = tasks[i].Small("target", 1, 1'000'000),
                               .star = tasks[i].Small("star", 1, 100)});
        // Summed for the check on the last box, once all boxes are read.
        stars += rules.tasks.back().star;
    }
    // A new player's first day of ordinary play, a day's energy of games (any number when games
    // are free), completes a task.
    const int gamesOfADay =
        economy.energy.gameCost > 0 ? economy.start.energy / economy.energy.gameCost : std::numeric_limits<int>::max();
    // Whole division rounds down: a starting energy of 10 at 3 a game gives 3 games, so a games
    // target of 3 passes and one of 4 does not.
    bool firstDayTask = false;
    for (const Task& task : rules.tasks) {
        firstDayTask = firstDayTask || (task.count == Count::Games && task.target <= gamesOfADay);
    }
    if (!firstDayTask) {
        reader.Refuse("tasks", "a games task whose target a new player's energy reaches (" +
                                   std::to_string(gamesOfADay) + " games)");
    }

    const auto boxes = reader.Objects("boxes");
    if (boxes.empty() || boxes.size() > kMostBoxes) {
        reader.Refuse("boxes", "a list of 1 to " + std::to_string(kMostBoxes) + " boxes");
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // The first box is measured against 0, so it needs at least 1 star.
        const int lastStar = rules.boxes.empty() ? 0 : rules.boxes.back().star;
        rules.boxes.push_back(ReadBox(boxes[i], static_cast<int>(i) + 1, lastStar, economy));
    }
    // Stars ascend, so checking the last box covers the others. Tasks worth 2, 3 and 5 stars allow
    // a last box at 10 but not at 11.
    if (rules.boxes.back().star > stars) {
        reader.Refuse("boxes", "boxes the stars of all tasks (" + std::to_string(stars) + ") reach");
    }
    return rules;
}

// Ids equal index + 1, so this is a plain index, with null for an id out of range. The pointer
// leads into the vector and holds only while the vector is unchanged.
const MissionRules::Task* MissionRules::FindTask(std::int64_t id) const {
    return id >= 1 && id <= static_cast<std::int64_t>(tasks.size()) ? &tasks[static_cast<std::size_t>(id - 1)]
                                                                    : nullptr;
}

const MissionRules::Box* MissionRules::FindBox(std::int64_t id) const {
    return id >= 1 && id <= static_cast<std::int64_t>(boxes.size()) ? &boxes[static_cast<std::size_t>(id - 1)]
                                                                    : nullptr;
}

}  // namespace Torvane::DevServer
