#pragma once

#include "src/model/JsonReader.h"

#include <cstdint>

namespace Torvane::Model {

// The balances of the user's account.
struct UserAsset {
    explicit UserAsset(const Json& json);

    std::int32_t Ticket;
    std::int32_t Diamonds;
    std::int32_t Energy;
};

}  // namespace Torvane::Model
