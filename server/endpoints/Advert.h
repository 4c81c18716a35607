#pragma once

#include "server/endpoints/GameServices.h"
#include "server/http/Router.h"

namespace Torvane::DevServer {

// The rewards of rewarded videos, each for an impression the ad network confirmed to the server,
// claimed once, within a daily cap: "/api/v1/game/exchange_energy" (energy) and
// "/api/v1/game/exchange_diamond" (diamonds for a settled game, once per game). And the ad SDK's
// reports, kept as received: "/api/v1/adback/reward_play" and "/api/v1/adback/ad_click".
void AddAdvertEndpoints(Router& router, GameServices& services);

}  // namespace Torvane::DevServer
