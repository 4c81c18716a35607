#pragma once

#include "server/Router.h"
#include "server/endpoints/GameServices.h"

namespace Torvane::DevServer {

// "/api/v1/miner/compose_info" (the ticket fee of combining six cards of a quality and level)
// and "/api/v1/miner/compose" (six of the player's cards of one kind, mounted ones included,
// into one card of the next kind, for that fee).
void AddSynthesisEndpoints(Router& router, GameServices& services);

}  // namespace Torvane::DevServer
