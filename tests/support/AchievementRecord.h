#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace Torvane::Testing {

// One achievement as "achievements" sends it.
struct AchievementRecord {
    int id = 1;
    std::string title = "Achievement";
    int current = 0;
    int target = 1;
    int rewardType = 5;  // the asset it pays: 2 coins, 4 energy, 5 diamonds
    int rewardAmount = 0;
    bool received = false;
    std::int64_t receivedAt = 0;

    nlohmann::ordered_json ToJson() const;
};

}  // namespace Torvane::Testing
