/*
 * Wraps endpoints in layers: a database transaction outside, then the check of the login token,
 * then, for Write calls, a search for a reply kept under the player and the request id. The kept
 * reply is written in the same transaction as the endpoint's changes, so both are committed or
 * both are lost. SigningIn has no token to check and keeps its replies under user id 0.
 */
#include "server/endpoints/SignedIn.h"

#include "engine/core/Hex.h"
#include "engine/core/Log.h"
#include "server/Crypto.h"
#include "server/http/EndpointError.h"

namespace Torvane::DevServer {
namespace {

using Json = nlohmann::ordered_json;

// Whose replies a login's are kept under: nobody is signed in yet.
constexpr std::int64_t kBeforeSignIn = 0;
// A UUID has 32 characters without its hyphens and 36 with them, so both forms fit the limits.
constexpr std::size_t kMinRequestIdBytes = 32;
constexpr std::size_t kMaxRequestIdBytes = 64;

Endpoint Transactional(Database& database, Transaction::Kind kind, Endpoint endpoint) {
    // The database is held by reference and must outlive the returned endpoint.
    return [&database, kind, endpoint = std::move(endpoint)](const EndpointRequest& request) {
        Transaction transaction(database, kind);
        Json reply = endpoint(request);
        // Reached only when the endpoint has returned. An exception skips it, and the transaction
        // ends uncommitted.
        transaction.Commit();
        return reply;
    };
}

// The call's "request_id": 128 random bits or more in hexadecimal (a UUID too). A request
// without one runs unkept, as an older client's does.
std::optional<std::string> RequestIdOf(const EndpointRequest& request) {
    auto id = request.OptionalText("request_id", kMaxRequestIdBytes);
    // The upper limit is left to OptionalText; the lower one and the characters are checked here.
    // Hyphens count towards the length.
    if (id &&
        (id->size() < kMinRequestIdBytes || id->find_first_not_of("0123456789abcdefABCDEF-") != std::string::npos)) {
        throw EndpointError(ErrorCode::InvalidParameter,
                            "the parameter \"request_id\" must be " + std::to_string(kMinRequestIdBytes) + " to " +
                                std::to_string(kMaxRequestIdBytes) + " hexadecimal digits");
    }
    return id;
}

// What a repeat must ask again: the path and the parameters, less the clock reading and the token.
std::string ContentDigest(const EndpointRequest& request) {
    Json content = request.Parameters();
    // A retry may come with a new time or a new token and must still match. The request id is left
    // out because it is already the key of the search. The members are erased from a copy, so the
    // endpoint still sees them.
    for (const char* varying : {"ts", "token", "request_id"}) {
        content.erase(varying);
    }
    // With the path in the digest, one request id used on two paths counts as other content. The
    // replace handler puts a substitute for invalid UTF-8, where dump would otherwise throw.
    return Engine::Hex(Crypto::Sha256(std::string(request.Path()) + "\n" +
                                      content.dump(-1, ' ', false, Json::error_handler_t::replace)));
}

Json KeptOrRun(KeptReplies& replies, const EndpointRequest& request, std::int64_t userId,
               const std::function<Json()>& run) {
    const auto requestId = RequestIdOf(request);
    if (!requestId) {
        return run();
    }
    KeptReplies::Kept call{ContentDigest(request), Json()};
    // The search comes before the run, so a repeat never reaches the endpoint.
    if (auto kept = replies.Find(userId, *requestId, request.UnixSeconds())) {
        if (kept->contentDigest != call.contentDigest) {
            throw EndpointError(ErrorCode::Conflict, "This request was made before with other content");
        }
        Engine::Log::Info("devserver " + std::string(request.Path()) + ": a repeated request, answered as before");
        return std::move(kept->reply);
    }
    // If the endpoint throws, nothing is kept, so a retry with the same request id runs it again.
    call.reply = run();
    replies.Keep(userId, *requestId, call, request.UnixSeconds());
    return call.reply;
}

}  // namespace

Endpoint SignedIn(GameServices& services, Transaction::Kind kind, PlayerEndpoint endpoint) {
    return Transactional(
        services.database, kind, [&services, kind, endpoint = std::move(endpoint)](const EndpointRequest& request) {
            // A missing token, one that is not a string and one that names nobody all end in
            // LoginExpired. The type is tested first because get_ref throws on a value of another
            // type.
            const auto found = request.Parameters().find("token");
            const auto userId =
                found != request.Parameters().end() && found->is_string()
                    ? services.accounts.UserOfLoginToken(found->get_ref<const std::string&>(), request.UnixSeconds())
                    : std::nullopt;
            if (!userId) {
                throw EndpointError(ErrorCode::LoginExpired, "Your login has expired, please log in again");
            }
            // A read changes nothing, so repeating it is harmless and gives current data. Its
            // request id is not even looked at.
            if (kind == Transaction::Kind::Read) {
                return endpoint(request, *userId);
            }
            return KeptOrRun(services.replies, request, *userId, [&] { return endpoint(request, *userId); });
        });
}

Endpoint SigningIn(GameServices& services, Endpoint endpoint) {
    return Transactional(services.database, Transaction::Kind::Write,
                         [&services, endpoint = std::move(endpoint)](const EndpointRequest& request) {
                             // Logins share one user id here, so only the request id tells two of
                             // them apart; a predictable id could meet another client's kept
                             // reply.
                             return KeptOrRun(services.replies, request, kBeforeSignIn,
                                              [&] { return endpoint(request); });
                         });
}

void AddServiceEndpoint(Router& router, GameServices& services, std::string path, Transaction::Kind kind,
                        ServiceEndpoint endpoint) {
    // The endpoint is a plain function pointer and is copied, but the services are held by
    // reference and must outlive the router's use of them.
    router.Add(std::move(path),
               SignedIn(services, kind, [&services, endpoint](const EndpointRequest& request, std::int64_t userId) {
                   return endpoint(services, request, userId);
               }));
}

}  // namespace Torvane::DevServer
