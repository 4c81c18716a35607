#pragma once

#include "src/model/JsonReader.h"
#include "src/model/MissionInfo.h"
#include "src/model/MissionProgress.h"
#include "src/model/MissionTask.h"

#include <vector>

namespace Torvane::Model {

// The day's missions: the stars held, the star track's boxes in ascending star order and the
// tasks. A "progress" or "tasks" that is absent or no array gives no entries.
struct MissionResponse {
    explicit MissionResponse(const Json& json);

    MissionInfo Mission;
    std::vector<MissionProgress> Progress;
    std::vector<MissionTask> Tasks;
};

}  // namespace Torvane::Model
