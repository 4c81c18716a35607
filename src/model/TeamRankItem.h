#pragma once

#include "src/model/JsonReader.h"
#include "src/model/UserDetail.h"

#include <cstdint>

namespace Torvane::Model {

// One inviter of the invitation rank.
struct TeamRankItem {
    explicit TeamRankItem(const Json& json);

    std::int32_t Diamonds;
    // The team's members.
    std::int32_t Num;
    UserDetail User;
};

}  // namespace Torvane::Model
