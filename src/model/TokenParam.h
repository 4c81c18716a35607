#pragma once

#include "src/model/JsonReader.h"

#include <cstdint>
#include <string>

namespace Torvane::Model {

// One entry of the token table of a game: which token a token barrel carries and how much.
struct TokenParam {
    explicit TokenParam(const Json& json);

    // Lower case as the server sends it ("usdt").
    std::string Symbol;
    // Amount at difficulty 0, and what each level adds.
    float Balance;
    float BalanceIncr;
    // Relative weight in the draw of the table.
    std::int32_t Weight;
};

}  // namespace Torvane::Model
