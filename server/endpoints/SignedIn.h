#pragma once

#include "server/endpoints/GameServices.h"
#include "server/http/Router.h"
#include "server/store/Transaction.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Torvane::DevServer {

// An endpoint of a signed-in player, given the player's user id.
using PlayerEndpoint = std::function<nlohmann::ordered_json(const EndpointRequest&, std::int64_t userId)>;

// Runs `endpoint` in one transaction, committed when it returns and rolled back when it refuses
// or fails, so a request lands whole or not at all, after the request's "token" has named the
// player; an unknown or expired token is refused with LoginExpired. A changing endpoint (kind
// Write) keeps its reply by player and "request_id" in the same transaction, and a repeat of that
// request id is answered with the kept reply without running again: a retry after a lost reply
// changes nothing twice. The same request id with other content is refused with Conflict.
Endpoint SignedIn(GameServices& services, Transaction::Kind kind, PlayerEndpoint endpoint);

// An endpoint of a signed-in player working on the game's services.
using ServiceEndpoint = nlohmann::ordered_json (*)(GameServices&, const EndpointRequest&, std::int64_t userId);

// Adds `path` as SignedIn(services, kind, ...) of `endpoint`.
void AddServiceEndpoint(Router& router, GameServices& services, std::string path, Transaction::Kind kind,
                        ServiceEndpoint endpoint);

// A changing endpoint that signs a player in (no token yet), kept by request id the same way.
Endpoint SigningIn(GameServices& services, Endpoint endpoint);

}  // namespace Torvane::DevServer
