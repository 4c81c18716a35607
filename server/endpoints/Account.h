#pragma once

#include "server/endpoints/GameServices.h"
#include "server/http/Router.h"

namespace Torvane::DevServer {

// "/api/v1/login/anonymous" (a guest account bound to the device), "/api/v1/login/firebase" (an
// account bound to a verified ID token of the identity provider, with an optional invitation)
// and "/api/v1/user/info" (the signed-in user's account).
void AddAccountEndpoints(Router& router, GameServices& services);

}  // namespace Torvane::DevServer
