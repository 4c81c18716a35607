#pragma once

#include "src/model/JsonReader.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Torvane::Model {

// One lifetime achievement of the player, with its progress and its one-time reward.
struct Achievement {
    explicit Achievement(const Json& json);

    // Sent as "achievement_id".
    std::int32_t Id;
    // What it counts (the server's number: 1 games, 2 coins, 3 luck boxes, 4 compositions,
    // 5 withdrawal addresses, 6 invited friends); not used by the client.
    std::int32_t AchievementType;
    std::optional<std::string> Title;
    // Progress so far; may pass the target.
    std::int32_t Current;
    std::int32_t Target;
    // An AssetType value: what the reward pays.
    std::int32_t RewardType;
    std::int32_t RewardAmount;
    // 1 once claimed.
    std::int32_t IsReceived;
    // Unix seconds of the claim, 0 before it; not used by the client.
    std::int64_t ReceivedAt;
};

}  // namespace Torvane::Model
