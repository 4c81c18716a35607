#pragma once

#include "server/endpoints/GameServices.h"
#include "server/http/Router.h"

namespace Torvane::DevServer {

// "/api/v1/miner/repair_info" (a card as held, its full durability and the tickets that restore
// it) and "/api/v1/miner/repair" (restores it for those tickets).
void AddCardRepairEndpoints(Router& router, GameServices& services);

}  // namespace Torvane::DevServer
