#include "server/endpoints/GrantOnce.h"

#include "server/http/EndpointError.h"

namespace Torvane::DevServer {

using Json = nlohmann::ordered_json;

Json GrantOnce(GrantLedger& ledger, std::string_view scope, std::int64_t userId, std::string_view key,
               const Json& content, std::int64_t now, std::string_view otherContent,
               const std::function<Json()>& grant) {
    if (const auto granted = ledger.Find(scope, userId, key)) {
        if (granted->content != content) {
            throw EndpointError(ErrorCode::Conflict, std::string(otherContent));
        }
        return granted->reply;
    }
    Json reply = grant();
    ledger.Record(scope, userId, key, {content, reply}, now);
    return reply;
}

}  // namespace Torvane::DevServer
