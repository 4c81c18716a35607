#pragma once

#include "src/model/JsonReader.h"
#include "src/model/TokenInfo.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Torvane::Model {

// The player's token wallet.
struct PlayerWalletInfo {
    explicit PlayerWalletInfo(const Json& json);

    // The first token whose symbol is `symbol` exactly (letter case counts); null when none is.
    const TokenInfo* GetTokenInfo(std::string_view symbol) const;

    // In server order; none when the server sends no list.
    std::vector<TokenInfo> TokenList;
    std::int32_t WithdrawTimes;
};

}  // namespace Torvane::Model
