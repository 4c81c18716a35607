/*
 * Puts the miner path prefix before an endpoint's name and leaves sign-in, transaction and routing
 * to AddServiceEndpoint.
 */
#include "server/endpoints/MinerEndpoint.h"

#include "server/endpoints/SignedIn.h"

namespace Torvane::DevServer {

void AddMinerEndpoint(Router& router, GameServices& services, std::string_view name, Transaction::Kind kind,
                      ServiceEndpoint endpoint) {
    AddServiceEndpoint(router, services, "/api/v1/miner/" + std::string(name), kind, endpoint);
}

}  // namespace Torvane::DevServer
