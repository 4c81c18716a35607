#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace Torvane::Model {

// The total of one token that a game paid out.
struct TokenSettle {
    // "symbol", then "balance".
    nlohmann::ordered_json ToJson() const;

    // Lower case as the server sends it ("usdt").
    std::string Symbol;
    double Balance = 0;
};

}  // namespace Torvane::Model
