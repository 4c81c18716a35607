#pragma once

#include "server/endpoints/GameServices.h"
#include "server/http/Router.h"

namespace Torvane::DevServer {

// Invitations and teams: "/api/v1/team/info" (the invite code, the team and the rules),
// "records" (the commission records, newest first, paged by the last id held), "receive_reward"
// (a record claimed once) and "/api/v1/rank/invite_rank" (inviters by the diamonds their teams
// brought).
void AddTeamEndpoints(Router& router, GameServices& services);

}  // namespace Torvane::DevServer
