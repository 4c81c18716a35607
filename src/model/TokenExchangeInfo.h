#pragma once

#include "src/model/JsonReader.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Torvane::Model {

// One token that coins can be exchanged into.
struct TokenExchangeInfo {
    explicit TokenExchangeInfo(const Json& json);

    // Coins per one token.
    float ExchangeRate;
    std::int32_t Scale;
    // Coins added or removed per press: an exchange is a whole number of steps.
    std::int32_t Step;
    std::optional<std::string> Symbol;
};

}  // namespace Torvane::Model
