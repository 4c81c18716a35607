#pragma once

#include "src/model/JsonReader.h"
#include "src/model/SymbolChainNet.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Torvane::Model {

// One token of the player's wallet: the balance and the chain networks it moves on.
struct TokenInfo {
    explicit TokenInfo(const Json& json);

    std::optional<std::string> Symbol;
    float Balance;
    float WithdrawLimit;
    std::optional<std::string> WithdrawSymbol;
    // Decimals to show.
    std::int32_t Scale;
    std::optional<std::string> Network;
    float TicketExchangePrice;
    float PledgeTicketEarning;
    // In server order; none when the server sends no list.
    std::vector<SymbolChainNet> Networks;
};

}  // namespace Torvane::Model
