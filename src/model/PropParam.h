#pragma once

#include "src/model/JsonReader.h"
#include "src/model/PropType.h"

#include <cstdint>

namespace Torvane::Model {

// One entry of the power-up table of a game.
struct PropParam {
    explicit PropParam(const Json& json);

    PropType Prop;
    // Seconds the power-up lasts.
    std::int64_t Duration;
    // Relative weight in the draw of the table.
    std::int32_t Weight;
};

}  // namespace Torvane::Model
