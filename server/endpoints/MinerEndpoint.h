#pragma once

#include "server/endpoints/GameServices.h"
#include "server/endpoints/SignedIn.h"
#include "server/http/Router.h"
#include "server/store/Transaction.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace Torvane::DevServer {

using MinerEndpoint = ServiceEndpoint;

// Adds "/api/v1/miner/NAME" for signed-in players, in one transaction of `kind`.
void AddMinerEndpoint(Router& router, GameServices& services, std::string_view name, Transaction::Kind kind,
                      MinerEndpoint endpoint);

}  // namespace Torvane::DevServer
