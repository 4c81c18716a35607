#pragma once

#include "server/endpoints/SignedIn.h"

#include <string_view>

namespace Torvane::DevServer {

// Adds "/api/v1/miner/NAME" for signed-in players, in one transaction of `kind`.
void AddMinerEndpoint(Router& router, GameServices& services, std::string_view name, Transaction::Kind kind,
                      ServiceEndpoint endpoint);

}  // namespace Torvane::DevServer
