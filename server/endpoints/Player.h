#pragma once

#include "server/endpoints/GameServices.h"
#include "server/http/Router.h"

namespace Torvane::DevServer {

// "/api/v1/game/player_info" (the player's assets, attributes, guns, skills and notices) and the
// two skill level-ups, "/api/v1/game/damage_levelup" and "/api/v1/game/rate_levelup", for
// diamonds.
void AddPlayerEndpoints(Router& router, GameServices& services);

}  // namespace Torvane::DevServer
