#pragma once

#include "server/Router.h"
#include "server/endpoints/GameServices.h"

namespace Torvane::DevServer {

// The luck boxes: "/api/v1/miner/draw_config" (the offers) and "/api/v1/miner/draw" (an offer's
// cards for its tickets, qualities drawn by the settings' weights).
void AddLuckBoxEndpoints(Router& router, GameServices& services);

}  // namespace Torvane::DevServer
