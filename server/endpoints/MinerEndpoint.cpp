#include "server/endpoints/MinerEndpoint.h"

#include "server/endpoints/SignedIn.h"

namespace Torvane::DevServer {

void AddMinerEndpoint(Router& router, GameServices& services, std::string_view name, Transaction::Kind kind,
                      MinerEndpoint endpoint) {
    router.Add("/api/v1/miner/" + std::string(name),
               SignedIn(services, kind, [&services, endpoint](const EndpointRequest& request, std::int64_t userId) {
                   return endpoint(services, request, userId);
               }));
}

}  // namespace Torvane::DevServer
