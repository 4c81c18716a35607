#include "server/endpoints/SignedIn.h"

#include "server/http/EndpointError.h"

namespace Torvane::DevServer {

using Json = nlohmann::ordered_json;

Endpoint Transactional(Database& database, Transaction::Kind kind, Endpoint endpoint) {
    return [&database, kind, endpoint = std::move(endpoint)](const EndpointRequest& request) {
        Transaction transaction(database, kind);
        Json reply = endpoint(request);
        transaction.Commit();
        return reply;
    };
}

Endpoint SignedIn(GameServices& services, Transaction::Kind kind, PlayerEndpoint endpoint) {
    return Transactional(
        services.database, kind, [&services, endpoint = std::move(endpoint)](const EndpointRequest& request) {
            const auto found = request.Parameters().find("token");
            const auto userId =
                found != request.Parameters().end() && found->is_string()
                    ? services.accounts.UserOfLoginToken(found->get_ref<const std::string&>(), request.UnixSeconds())
                    : std::nullopt;
            if (!userId) {
                throw EndpointError(ErrorCode::LoginExpired, "Your login has expired, please log in again");
            }
            return endpoint(request, *userId);
        });
}

}  // namespace Torvane::DevServer
