#include "server/endpoints/MinerEndpoint.h"

#include "server/endpoints/SignedIn.h"

namespace Torvane::DevServer {

void AddServiceEndpoint(Router& router, GameServices& services, std::string path, Transaction::Kind kind,
                        ServiceEndpoint endpoint) {
    router.Add(std::move(path),
               SignedIn(services, kind, [&services, endpoint](const EndpointRequest& request, std::int64_t userId) {
                   return endpoint(services, request, userId);
               }));
}

void AddMinerEndpoint(Router& router, GameServices& services, std::string_view name, Transaction::Kind kind,
                      MinerEndpoint endpoint) {
    AddServiceEndpoint(router, services, "/api/v1/miner/" + std::string(name), kind, endpoint);
}

}  // namespace Torvane::DevServer
