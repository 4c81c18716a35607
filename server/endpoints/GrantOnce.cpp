/*
 * Looks for a kept reply first and runs the grant only when there is none.
 */
#include "server/endpoints/GrantOnce.h"

#include "server/http/EndpointError.h"

namespace Torvane::DevServer {

using Json = nlohmann::ordered_json;

Json GrantOnce(GrantLedger& ledger, const OnceOnly& once, const std::function<Json()>& grant) {
    if (const auto granted = ledger.Find(once.scope, once.userId, once.key)) {
        if (granted->content != once.content) {
            throw EndpointError(ErrorCode::Conflict, std::string(once.otherContent));
        }
        return granted->reply;
    }
    Json reply = grant();
    // Recorded after the grant returns, so a grant that throws leaves no record and can be asked
    // for again.
    ledger.Record(once.scope, once.userId, once.key, {once.content, reply}, once.at);
    return reply;
}

}  // namespace Torvane::DevServer
