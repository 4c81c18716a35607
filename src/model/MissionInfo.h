#pragma once

#include "src/model/JsonReader.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Torvane::Model {

// The player's day of missions. Read by direct conversion: a missing text gives none.
struct MissionInfo {
    explicit MissionInfo(const Json& json);

    std::optional<std::string> Datestamp;
    std::int32_t Id;
    std::int32_t Stage1;
    std::int32_t Stage2;
    std::int32_t Stage3;
    std::int32_t Stage4;
    // The stars the player holds today.
    std::int32_t Star;
    std::int32_t UserId;
};

}  // namespace Torvane::Model
