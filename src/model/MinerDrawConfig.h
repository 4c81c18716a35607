#pragma once

#include "src/model/JsonReader.h"

#include <cstdint>

namespace Torvane::Model {

// One luck-box offer: a number of cards for a number of tickets.
struct MinerDrawConfig {
    explicit MinerDrawConfig(const Json& json);

    std::int32_t CardCount;
    // The offer's key, which a draw sends back.
    std::int32_t Index;
    // The price as the server sends it, sign and all.
    std::int32_t Ticket;
};

}  // namespace Torvane::Model
