#pragma once

#include "server/endpoints/GameServices.h"
#include "server/http/Router.h"
#include "server/store/Transaction.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace Torvane::DevServer {

// An endpoint of a signed-in player working on the game's services.
using ServiceEndpoint = nlohmann::ordered_json (*)(GameServices&, const EndpointRequest&, std::int64_t userId);
using MinerEndpoint = ServiceEndpoint;

// Adds `path` for signed-in players, in one transaction of `kind`.
void AddServiceEndpoint(Router& router, GameServices& services, std::string path, Transaction::Kind kind,
                        ServiceEndpoint endpoint);

// Adds "/api/v1/miner/NAME" for signed-in players, in one transaction of `kind`.
void AddMinerEndpoint(Router& router, GameServices& services, std::string_view name, Transaction::Kind kind,
                      MinerEndpoint endpoint);

}  // namespace Torvane::DevServer
