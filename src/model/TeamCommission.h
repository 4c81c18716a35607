#pragma once

#include "src/model/JsonReader.h"
#include "src/model/UserDetail.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Torvane::Model {

// One commission record: what an invited friend earned the player.
struct TeamCommission {
    explicit TeamCommission(const Json& json);

    // Sent as "record_id" to claim it and as "last_id" for the page after it.
    std::int64_t ID;
    std::int64_t UserID;
    std::int64_t FriendID;
    std::int64_t Ticket;
    std::int32_t Energy;
    // The reward shown.
    std::int32_t Diamonds;
    // 1 once claimed.
    std::int32_t Received;
    // 1 when it cannot be claimed.
    std::int32_t Invalid;
    std::optional<std::string> Remarks;
    // An AssetType value.
    std::int32_t RewardType;
    // Unix seconds.
    std::int64_t CreateAt;
    // The invited friend.
    UserDetail User;
};

}  // namespace Torvane::Model
