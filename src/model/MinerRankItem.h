#pragma once

#include "src/model/JsonReader.h"
#include "src/model/UserDetail.h"

#include <cstdint>

namespace Torvane::Model {

// One player of the miner rank, by the diamonds their miner earned.
struct MinerRankItem {
    explicit MinerRankItem(const Json& json);

    std::int32_t Diamonds;
    std::int32_t Rank;
    UserDetail User;
};

}  // namespace Torvane::Model
