#pragma once

#include "src/model/TokenSettle.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <vector>

namespace Torvane::Model {

// What one game paid out, as the settlement reports it for the game log it started.
struct GameSettleRequest {
    // "coin", "game_log_id", then "tokens" (one object per total, in order).
    nlohmann::ordered_json ToJson() const;

    std::int64_t GameLogID = 0;
    std::int64_t Coin = 0;
    std::vector<TokenSettle> Tokens;
};

}  // namespace Torvane::Model
