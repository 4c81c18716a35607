#pragma once

#include "server/endpoints/GameServices.h"
#include "server/http/Router.h"

namespace Torvane::DevServer {

// The lifetime achievements, beside the daily missions: "/api/v1/mission/achievements" (each
// achievement with its progress and whether its reward was received) and
// "receive_achievement_reward" (a reached achievement's reward, once ever).
void AddAchievementEndpoints(Router& router, GameServices& services);

}  // namespace Torvane::DevServer
