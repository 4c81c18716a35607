#pragma once

#include "server/ServerSettings.h"
#include "server/http/Router.h"

namespace Torvane::DevServer {

// "/api/v1/config/app_config", the remote configuration, and "/api/v1/config/check_app_version",
// the offer of a newer client. Neither needs a login.
void AddConfigEndpoints(Router& router, const ServerSettings& settings);

}  // namespace Torvane::DevServer
