#pragma once

#include "server/endpoints/GameServices.h"
#include "server/http/Router.h"

namespace Torvane::DevServer {

// The daily missions: "/api/v1/mission/info" (the day's stars, the star track's boxes and the
// tasks with their progress), "receive_task_reward" (a reached task's stars, once a day) and
// "receive_progress_reward" (a box whose stars are reached, opened once a day).
void AddMissionEndpoints(Router& router, GameServices& services);

}  // namespace Torvane::DevServer
