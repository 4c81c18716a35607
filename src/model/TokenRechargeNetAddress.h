#pragma once

#include "src/model/JsonReader.h"

#include <optional>
#include <string>

namespace Torvane::Model {

// One deposit address of the player: where to send a token on one chain network.
struct TokenRechargeNetAddress {
    explicit TokenRechargeNetAddress(const Json& json);

    std::optional<std::string> Address;
    // The network's name.
    std::optional<std::string> ChainNet;
    std::optional<std::string> Name;
};

}  // namespace Torvane::Model
