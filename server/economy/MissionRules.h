#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Torvane::DevServer {

class Economy;
class SettingsReader;

// The daily missions, from the "missions" object of the server's settings file: the tasks, each
// counting one thing the player does in a UTC day, and the boxes of the star track.
class MissionRules {
public:
    // What a task counts; the number is its "task_type".
    enum class Count : int {
        Games = 1,   // games started
        Coins = 2,   // coins that settled games paid
        Videos = 3,  // rewarded videos the ad network confirmed
        Skills = 4,  // skill levels bought
        Draws = 5,   // luck boxes bought
    };

    struct Task {
        int id = 0;  // from 1, in order
        Count count = Count::Games;
        std::string title;
        int target = 1;
        int star = 1;  // stars its claim adds
    };

    // A box of the star track, opened once a day when the day's stars reach `star`.
    struct Box {
        int id = 0;  // from 1, in order
        int star = 1;
        int diamond = 0;
        int ticket = 0;                     // the coins (the ticket balance)
        int equipment = 0;                  // the id of a gun it lends, 0 for none
        std::int64_t equipmentSeconds = 0;  // how long it lends the gun
    };

    // At most this many boxes: the mission record has a member for each.
    static constexpr int kMostBoxes = 4;

    // Throws ServerSettingsError naming the member that is wrong. `economy` gives the guns a box
    // may lend and the day's energy that the first task must fit in.
    static MissionRules Read(const SettingsReader& reader, const Economy& economy);

    const Task* FindTask(std::int64_t id) const;
    const Box* FindBox(std::int64_t id) const;

    std::vector<Task> tasks;
    std::vector<Box> boxes;  // by star, ascending
};

}  // namespace Torvane::DevServer
