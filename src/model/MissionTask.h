#pragma once

#include "src/model/JsonReader.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Torvane::Model {

// One daily task. Read by direct conversion: a missing text gives none.
struct MissionTask {
    explicit MissionTask(const Json& json);

    // Progress so far; may pass the target.
    std::int32_t Current;
    // Sent as "task_id".
    std::int32_t Id;
    // 1 once claimed.
    std::int32_t IsReceived;
    // The stars its claim earns.
    std::int32_t Star;
    std::int32_t Target;
    std::int32_t TaskType;
    std::optional<std::string> Title;
};

}  // namespace Torvane::Model
