/*
 * Writes an achievement as one JSON object with its keys in a fixed order; `received` becomes 1 or
 * 0, and the type is the same for every record.
 */
#include "tests/support/AchievementRecord.h"

namespace Torvane::Testing {

nlohmann::ordered_json AchievementRecord::ToJson() const {
    return {{"id", id},
            {"achievement_type", 1},
            {"title", title},
            {"current", current},
            {"target", target},
            {"reward_type", rewardType},
            {"reward_amount", rewardAmount},
            {"is_received", received ? 1 : 0},
            {"received_at", receivedAt}};
}

}  // namespace Torvane::Testing
