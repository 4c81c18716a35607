/*
 * Signs users in and reports their account. Both logins look for an existing account, create one
 * together with its player when there is none, and end in the same reply with a newly issued login
 * token. The federated login first verifies the ID token, and can tie a new account to an inviter
 * by the code in the link that opened the client. UserInfo depends on the player made at login,
 * since Players::Load throws for a user without one.
 */
#include "server/endpoints/Account.h"

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "server/endpoints/SignedIn.h"
#include "server/endpoints/UserRecord.h"
#include "server/http/EndpointError.h"

namespace Torvane::DevServer {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kMaxDeviceIdBytes = 128;
constexpr std::size_t kMaxIdTokenBytes = 8192;
constexpr std::size_t kMaxDynamicLinkBytes = 4096;
constexpr std::size_t kMaxInviteCodeBytes = 16;

Json LoginReply(std::int64_t userId, const UserAccounts::LoginToken& token) {
    return {{"token", token.text}, {"expire_at", token.expiresAt}, {"user_id", userId}};
}

// The invitation code in the link's query ("...?code=ABCD2345"), if any. A link the server did
// not make just carries none.
std::optional<std::string> InviteCodeIn(std::string_view url) {
    const auto query = url.find('?');
    if (query == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view rest = url.substr(query + 1);
    // Drops the fragment, which is not part of the query. Without a '#', find gives npos and
    // substr keeps the whole rest.
    rest = rest.substr(0, rest.find('#'));
    while (!rest.empty()) {
        const std::string_view pair = rest.substr(0, rest.find('&'));
        // The extra 1 skips the '&'. The last pair has none, so the minimum keeps the removal
        // within the text: for "a=1&code=AB" the steps remove 4 and then 7 characters, where
        // pair.size() + 1 would be 8.
        rest.remove_prefix(std::min(rest.size(), pair.size() + 1));
        if (pair.starts_with("code=")) {
            const std::string_view code = pair.substr(5);
            // The first "code=" pair decides: if it is empty, too long or has other characters,
            // such as lower-case letters or percent escapes, the link counts as carrying no code,
            // and later pairs are not tried.
            const bool wellFormed = !code.empty() && code.size() <= kMaxInviteCodeBytes &&
                                    code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789") == std::string::npos;
            return wellFormed ? std::optional<std::string>(code) : std::nullopt;
        }
    }
    return std::nullopt;
}

// The "dynamic_link" member: the JSON text of {"url": the link that opened the client}.
std::optional<std::string> InviteCodeOf(const EndpointRequest& request) {
    const auto link = request.OptionalText("dynamic_link", kMaxDynamicLinkBytes);
    if (!link) {
        return std::nullopt;
    }
    // Stays null when parsing throws, so the is_object check below refuses broken JSON and JSON of
    // the wrong shape with one and the same error.
    Json parsed;
    try {
        parsed = Engine::ParseJson(*link);
    } catch (const Engine::JsonTextError&) {
        // refused below with the form it must have
    }
    if (!parsed.is_object() || !parsed.contains("url") || !parsed["url"].is_string()) {
        throw EndpointError(ErrorCode::InvalidParameter,
                            "the parameter \"dynamic_link\" must be the JSON text of an object with the text \"url\"");
    }
    return InviteCodeIn(parsed["url"].get<std::string>());
}

Json GuestLogin(GameServices& services, const EndpointRequest& request) {
    const std::string& deviceId = request.Text("deviceID", kMaxDeviceIdBytes);
    const std::int64_t now = request.UnixSeconds();
    auto userId = services.accounts.FindGuest(deviceId);
    // Account and player are created together, so each account made here can be loaded as a player
    // later. A known device skips this and just gets a new token.
    if (!userId) {
        userId = services.accounts.CreateGuest(deviceId, now);
        services.players.Create(*userId, now);
    }
    return LoginReply(*userId, services.accounts.IssueLoginToken(*userId, now));
}

Json FederatedLogin(GameServices& services, const EndpointRequest& request) {
    const std::string& idToken = request.Text("id_token", kMaxIdTokenBytes);
    // Read before the token is verified and whether or not the account exists, so a malformed
    // "dynamic_link" refuses the whole login. A well-formed link without a usable code lets it go
    // on.
    const auto inviteCode = InviteCodeOf(request);
    const std::int64_t now = request.UnixSeconds();
    IdTokenClaims claims;
    try {
        claims = services.idTokens.Verify(idToken, services.oauthClientId, now);
    } catch (const IdTokenError& error) {
        // Turns the verifier's exception into an endpoint error with the code for a refused
        // sign-in. Nothing has been looked up or created at this point.
        throw EndpointError(ErrorCode::SignInRefused, std::string("Sign-in failed: ") + error.what());
    }
    // The account is found by the token's subject, not by email or name, so changing those at the
    // provider still leads to the same account.
    auto userId = services.accounts.FindFederated(claims.subject);
    if (!userId) {
        const std::string nickname = claims.name.empty() ? claims.email : claims.name;
        userId = services.accounts.CreateFederated(claims.subject, nickname, claims.picture, now);
        services.players.Create(*userId, now);
        // Invitations count for accounts created in this call alone; an existing user who opens an
        // invitation link gets no inviter. RecordJoin must follow RecordInvitation, because it
        // finds the inviter in the stored invitation.
        if (inviteCode && services.accounts.RecordInvitation(*userId, *inviteCode, now)) {
            services.teams.RecordJoin(*userId, now);
            Engine::Log::Info("devserver: user " + std::to_string(*userId) + " joined by invitation " + *inviteCode);
        }
    }
    return LoginReply(*userId, services.accounts.IssueLoginToken(*userId, now));
}

Json UserInfo(GameServices& services, const EndpointRequest& request, std::int64_t userId) {
    const auto user = services.accounts.Find(userId);
    // Loading as at the time of the request makes the reported energy include the refill since it
    // was stored.
    const auto player = services.players.Load(userId, request.UnixSeconds());
    return {
        {"user", UserRecord(services, userId)},
        {"user_assets", {{"ticket", player.ticket}, {"diamonds", player.diamonds}, {"energy", player.energy}}},
        {"invite_code", user.inviteCode},
        // Withdrawal addresses by chain network.
        {"address_map", services.addresses.WithdrawAddresses(userId)},
    };
}

}  // namespace

void AddAccountEndpoints(Router& router, GameServices& services) {
    // The logins go through SigningIn and take no user id, since finding it is their task. The
    // info endpoint is handed the id of the signed-in user.
    router.Add("/api/v1/login/anonymous", SigningIn(services, [&services](const EndpointRequest& request) {
                   return GuestLogin(services, request);
               }));
    router.Add("/api/v1/login/firebase", SigningIn(services, [&services](const EndpointRequest& request) {
                   return FederatedLogin(services, request);
               }));
    AddServiceEndpoint(router, services, "/api/v1/user/info", Transaction::Kind::Read, UserInfo);
}

}  // namespace Torvane::DevServer
