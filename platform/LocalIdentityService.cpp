/*
 * Signs a player in against a provider reached over HTTP and keeps the resulting user. SignIn
 * lists the accounts, chooses one and may request a token; SignInWithIdToken turns a token's
 * claims into the current user, caches the token and writes the user to disk. GetIdToken answers
 * from the cache or asks the provider again. ConfigureSignIn must come before SignIn, while a user
 * loaded from the file can renew tokens without it, because the client id is stored alongside.
 */
#include "platform/LocalIdentityService.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Cipher.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Settings.h"
#include "engine/net/WebClient.h"

#include <algorithm>

namespace Torvane::Platform {
namespace {

using Json = nlohmann::ordered_json;

// The loop's clock, in Unix seconds so that it compares directly with the tokens' expiry times.
std::int64_t Now() { return Engine::Loop::Current().GetTime().UnixSeconds(); }

// A missing or non-string member reads as an empty string, so callers test for empty where they
// need the value.
std::string Text(const Json& object, const char* name) {
    const auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// The claims of a JSON Web Token. Its signature is the game server's to check.
Json ClaimsOf(const std::string& token) {
    // Exactly two dots are required. In "a.b.c" they stand at 1 and 3, so the claims are the 1
    // character from index 2.
    const auto first = token.find('.');
    const auto second = first == std::string::npos ? first : token.find('.', first + 1);
    if (second == std::string::npos || token.find('.', second + 1) != std::string::npos) {
        throw IdentityError("the credential is not a JSON Web Token");
    }
    Json claims;
    try {
        claims = Engine::ParseJson(Engine::Cipher::Base64UrlDecode(token.substr(first + 1, second - first - 1)));
    } catch (const std::exception&) {
        throw IdentityError("the credential's claims cannot be read");
    }
    if (!claims.is_object()) {
        throw IdentityError("the credential's claims are not a JSON object");
    }
    return claims;
}

}  // namespace

LocalIdentityService::LocalIdentityService(std::filesystem::path userFile) : _userFile(std::move(userFile)) {
    // A user kept by an earlier run is signed in from here on, but without a cached token, so the
    // first GetIdToken asks the provider.
    LoadUser();
}

// Sends one request; a reply that is returned is always a JSON object, and the other outcomes
// handled here end in IdentityError. The parameters are taken by value because `path` is still
// needed after the wait, when a caller's temporaries may be gone.
Engine::Task<LocalIdentityService::Json> LocalIdentityService::AskProvider(std::string method, std::string path,
                                                                           Json body) {
    const auto& settings = Engine::Settings::Current();
    const std::string origin = settings.GetString("dev_origin");
    if (origin.empty()) {
        throw IdentityError("there is no identity provider to ask: the dev_origin setting is empty");
    }
    auto request = method == "GET" ? Engine::WebRequest::Get(origin + path)
                                   : Engine::WebRequest::Post(origin + path, body.dump(), "application/json");
    request.extraCaFile = settings.GetString("ca_file");
    request.timeoutSeconds = kRequestTimeoutSeconds;
    const Engine::WebResponse response = co_await Engine::WebClient::Current().Send(std::move(request));
    if (!response.HasReply()) {
        throw IdentityError("the identity provider cannot be reached: " + response.error);
    }
    Json reply;
    // A body that does not parse leaves `reply` null. The status is judged first, so a 502 with an
    // HTML page is reported as refused with status 502 and "no reason given".
    try {
        reply = Engine::ParseJson(response.body);
    } catch (const Engine::JsonTextError&) {
        // no JSON object: refused below
    }
    if (!response.IsSuccessStatus()) {
        const std::string why = reply.is_object() ? Text(reply, "error") : std::string();
        throw IdentityError("the identity provider refused " + path + " with status " +
                            std::to_string(response.status) + ": " + (why.empty() ? "no reason given" : why));
    }
    if (!reply.is_object()) {
        throw IdentityError("the identity provider answered " + path + " with no JSON object");
    }
    co_return reply;
}

Engine::Task<std::vector<AccountPicker::Account>> LocalIdentityService::LocalAccounts() {
    const Json reply = co_await AskProvider("GET", "/identity/accounts", nullptr);
    const auto list = reply.find("accounts");
    if (list == reply.end() || !list->is_array()) {
        throw IdentityError("the identity provider's account list has no \"accounts\" array");
    }
    std::vector<AccountPicker::Account> accounts;
    for (const auto& entry : *list) {
        AccountPicker::Account account;
        if (entry.is_object()) {
            account = {Text(entry, "subject"), Text(entry, "email"), Text(entry, "name")};
        }
        // One account without a subject fails the whole list instead of being skipped. An entry
        // that is not an object still has its empty subject and fails here too.
        if (account.subject.empty()) {
            throw IdentityError("the identity provider listed an account without a \"subject\"");
        }
        accounts.push_back(std::move(account));
    }
    co_return accounts;
}

Engine::Task<LocalIdentityService::CachedToken> LocalIdentityService::IssueToken(std::string subject,
                                                                                 std::string clientId) {
    Json body = {{"subject", std::move(subject)}, {"client_id", std::move(clientId)}};
    const Json reply = co_await AskProvider("POST", "/identity/token", std::move(body));
    const auto expiresAt = reply.find("expires_at");
    CachedToken token{Text(reply, "id_token"), 0};
    // Both members are required: without the expiry GetIdToken could not tell when to renew.
    if (token.text.empty() || expiresAt == reply.end() || !expiresAt->is_number_integer()) {
        throw IdentityError("the identity provider's token reply lacks \"id_token\" or \"expires_at\"");
    }
    token.expiresAt = expiresAt->get<std::int64_t>();
    co_return token;
}

Engine::Task<AccountPicker::Account> LocalIdentityService::ChooseAccount(std::vector<AccountPicker::Account> accounts) {
    // Headless runs name the account instead of tapping it.
    const std::string wanted = Engine::Settings::Current().GetString("identity_account");
    // The setting must equal an account's email exactly, and the first match wins. An unknown name
    // fails instead of falling back to the picker, which an unattended run could not answer.
    if (!wanted.empty()) {
        const auto found = std::find_if(accounts.begin(), accounts.end(),
                                        [&](const AccountPicker::Account& account) { return account.email == wanted; });
        if (found == accounts.end()) {
            throw IdentityError("the identity provider has no account " + wanted + " (the identity_account setting)");
        }
        co_return *found;
    }
    auto chosen = co_await AccountPicker::Choose(std::move(accounts));
    if (!chosen) {
        throw SignInCancelled("the account picker was closed without choosing an account");
    }
    co_return *chosen;
}

Engine::Task<SignedInAccount> LocalIdentityService::SignIn() {
    if (!_options) {
        throw IdentityError("the sign-in is not configured");
    }
    // A copy, since ConfigureSignIn may replace `_options` while the picker is open.
    const SignInOptions options = *_options;
    const AccountPicker::Account account = co_await ChooseAccount(co_await LocalAccounts());
    SignedInAccount signedIn{account.subject, account.name, options.requestEmail ? account.email : std::string(), {}};
    if (options.requestIdToken) {
        signedIn.idToken = (co_await IssueToken(account.subject, options.webClientId)).text;
    }
    co_return signedIn;
}

// The checks all come before the first assignment, so a refused credential leaves the previous
// user and token in place.
Engine::Task<IdentityUser> LocalIdentityService::SignInWithIdToken(std::string idToken) {
    const Json claims = ClaimsOf(idToken);
    if (Text(claims, "iss") != kIssuer) {
        throw IdentityError("the credential was not issued by " + std::string(kIssuer));
    }
    const std::string subject = Text(claims, "sub");
    const std::string audience = Text(claims, "aud");
    if (subject.empty() || audience.empty()) {
        throw IdentityError("the credential names no subject or no client");
    }
    if (_options && audience != _options->webClientId) {
        throw IdentityError("the credential was issued for another client");
    }
    const auto expiresAt = claims.find("exp");
    // An `exp` equal to the current second already counts as expired: at 1000, a credential with
    // 1000 is refused and one with 1001 passes. A missing or non-integer value gets the same
    // error.
    if (expiresAt == claims.end() || !expiresAt->is_number_integer() || expiresAt->get<std::int64_t>() <= Now()) {
        throw IdentityError("the credential has expired");
    }
    _signedIn = SignedInUser{{subject, Text(claims, "name"), Text(claims, "email")}, audience};
    // The credential is the user's first ID token: the provider issued it for the same account.
    _token = CachedToken{std::move(idToken), expiresAt->get<std::int64_t>()};
    SaveUser();
    co_return _signedIn->user;
}

std::optional<IdentityUser> LocalIdentityService::CurrentUser() const {
    return _signedIn ? std::optional<IdentityUser>(_signedIn->user) : std::nullopt;
}

Engine::Task<std::string> LocalIdentityService::GetIdToken(bool forceRefresh) {
    if (!_signedIn) {
        throw IdentityError("nobody is signed in to the identity service");
    }
    // With the margin of 300, a token expiring at 10000 is served from the cache while the clock
    // reads 9699 or less; from 9700 on it is renewed.
    if (!forceRefresh && _token && _token->expiresAt - kRenewBeforeExpirySeconds > Now()) {
        co_return _token->text;
    }
    // Copied because `_signedIn` can be reset or replaced while the request is under way. The
    // check after the wait keeps a former user's token from being cached for whoever is signed in
    // by then.
    const SignedInUser user = *_signedIn;
    CachedToken renewed = co_await IssueToken(user.user.userId, user.clientId);
    if (!_signedIn || _signedIn->user.userId != user.user.userId) {
        throw IdentityError("the user signed out while the ID token was renewed");
    }
    _token = renewed;
    co_return renewed.text;
}

void LocalIdentityService::SignOut() {
    // Memory is cleared first, so nobody is signed in for this run even when the file cannot be
    // removed. The exception then warns that a later start would load the user again. A file that
    // does not exist is no error for `remove`.
    _signedIn.reset();
    _token.reset();
    std::error_code error;
    std::filesystem::remove(_userFile, error);
    if (error) {
        throw IdentityError("the signed-out user stays in " + _userFile.string() + ": " + error.message());
    }
}

void LocalIdentityService::LoadUser() {
    try {
        const auto text = Engine::AtomicFile::Read(_userFile);
        if (!text) {
            return;
        }
        const Json stored = Engine::ParseJson(*text);
        SignedInUser user{{Text(stored, "user_id"), Text(stored, "display_name"), Text(stored, "email")},
                          Text(stored, "client_id")};
        // Thrown to the handler below, so an incomplete record is logged and dropped like an
        // unreadable one. The client id is required because GetIdToken renews with it.
        if (user.user.userId.empty() || user.clientId.empty()) {
            throw std::runtime_error("it names no user or no client");
        }
        _signedIn = std::move(user);
    } catch (const std::exception& error) {
        Engine::Log::Warning("identity service: the signed-in user in " + _userFile.string() +
                             " cannot be read, so nobody is signed in (" + error.what() + ")");
    }
}

// Reads through `_signedIn`, so the caller must have set it first.
void LocalIdentityService::SaveUser() const {
    const Json stored = {{"user_id", _signedIn->user.userId},
                         {"display_name", _signedIn->user.displayName},
                         {"email", _signedIn->user.email},
                         {"client_id", _signedIn->clientId}};
    try {
        Engine::AtomicFile::Write(_userFile, stored.dump(2));
    } catch (const std::exception& error) {
        // Signed in for this run all the same; the next start asks again.
        Engine::Log::Warning("identity service: the signed-in user cannot be kept in " + _userFile.string() + " (" +
                             error.what() + ")");
    }
}

}  // namespace Torvane::Platform
