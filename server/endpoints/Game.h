#pragma once

#include "server/endpoints/GameServices.h"
#include "server/http/Router.h"

namespace Torvane::DevServer {

// "/api/v1/game/game_start" (a game for energy, with its log) and "/api/v1/game/game_settle"
// (the coins and token amounts of the player's own open game, credited once if the game can
// have paid them).
void AddGameEndpoints(Router& router, GameServices& services);

}  // namespace Torvane::DevServer
