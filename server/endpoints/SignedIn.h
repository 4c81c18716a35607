#pragma once

#include "server/endpoints/GameServices.h"
#include "server/http/Router.h"
#include "server/store/Transaction.h"

#include <cstdint>
#include <functional>

namespace Torvane::DevServer {

// An endpoint of a signed-in player, given the player's user id.
using PlayerEndpoint = std::function<nlohmann::ordered_json(const EndpointRequest&, std::int64_t userId)>;

// Runs `endpoint` in one transaction, committed when it returns and rolled back when it refuses
// or fails, so a request lands whole or not at all.
Endpoint Transactional(Database& database, Transaction::Kind kind, Endpoint endpoint);

// The same after the request's "token" has named the player; an unknown or expired token is
// refused with LoginExpired.
Endpoint SignedIn(GameServices& services, Transaction::Kind kind, PlayerEndpoint endpoint);

}  // namespace Torvane::DevServer
