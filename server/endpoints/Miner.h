#pragma once

#include "server/Router.h"
#include "server/endpoints/GameServices.h"

namespace Torvane::DevServer {

// The player's mine: "/api/v1/miner/info" (income waiting, capacity, balances), "card_slots"
// (every slot in order, null when empty), "cards" (the collection, paged and filtered),
// "mount", "receive" (the waiting income into diamonds) and "rank" (players by the diamonds
// their mines brought them).
void AddMinerEndpoints(Router& router, GameServices& services);

}  // namespace Torvane::DevServer
