#pragma once

#include "src/model/JsonReader.h"
#include "src/model/TokenRechargeNetAddress.h"

#include <map>
#include <string>
#include <vector>

namespace Torvane::Model {

// The player's deposit addresses per token, and what a deposited usdt buys in tickets.
struct TokenRechargeNetAddressMap {
    explicit TokenRechargeNetAddressMap(const Json& json);

    // Tickets per usdt, always a whole number: a fractional rate is rounded to the nearest one,
    // a half to the even neighbour.
    float UsdtTicketRate;
    // Token symbol to its deposit addresses, one per network, in server order.
    std::map<std::string, std::vector<TokenRechargeNetAddress>> RechargeAddressMap;
};

}  // namespace Torvane::Model
