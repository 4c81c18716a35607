#pragma once

#include "src/model/JsonReader.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Torvane::Model {

// One chain network a token moves on, with its fee and whether deposits and withdrawals are open.
struct SymbolChainNet {
    explicit SymbolChainNet(const Json& json);

    std::optional<std::string> Symbol;
    // The network's name, which withdrawals and address bindings send as "network".
    std::optional<std::string> ChainNet;
    std::optional<std::string> SubSymbol;
    std::optional<std::string> Name;
    float Fee;
    float RechargeLimit;
    std::optional<std::string> Block;
    // Non-zero when deposits on this network are open.
    std::int32_t CanRecharge;
    // Non-zero when withdrawals to this network are open.
    std::int32_t CanWithdraw;
};

}  // namespace Torvane::Model
