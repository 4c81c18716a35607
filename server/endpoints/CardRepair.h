#pragma once

#include "server/Router.h"
#include "server/endpoints/GameServices.h"

namespace Torvane::DevServer {

// "/api/v1/miner/repair_info" (a card as held, its full durability and the tickets that restore
// it) and "/api/v1/miner/repair" (restores it for those tickets).
void AddCardRepairEndpoints(Router& router, GameServices& services);

}  // namespace Torvane::DevServer
