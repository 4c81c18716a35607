#pragma once

#include "server/ServerSettings.h"
#include "server/http/HttpHandler.h"
#include "server/identity/IdTokens.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Torvane::DevServer {

class Database;

// The local identity provider, in the place of Google sign-in: its own accounts, and ID tokens
// for them on request. It answers plain JSON under "/identity/" (docs/devserver.md):
//   GET  /identity/accounts   the accounts
//   POST /identity/accounts   {"email", "name", "picture"?}: a new account
//   POST /identity/token      {"subject", "client_id"}: an ID token for that account and client
// Like the whole server it listens on loopback only; choosing an account is signing in.
class IdentityProvider {
public:
    struct Account {
        std::string subject;
        std::string email;
        std::string name;
        std::string picture;
    };

    static constexpr std::string_view kPathPrefix = "/identity/";

    IdentityProvider(Database& database, const IdTokens& tokens, std::int64_t idTokenSeconds);

    // Makes the seeded accounts whose e-mail address is new.
    void Seed(const std::vector<IdentityAccountSeed>& seeds, std::int64_t now);

    std::vector<Account> Accounts() const;
    // Throws JsonHttp::Refusal (409) for an address that has an account, (400) for a malformed one.
    Account Create(const IdentityAccountSeed& seed, std::int64_t now);
    // Throws JsonHttp::Refusal (404) for an unknown subject.
    std::string IssueIdToken(std::string_view subject, std::string_view clientId, std::int64_t now) const;

    // Nothing for a request outside "/identity/".
    std::optional<HttpReply> Handle(const HttpRequest& request, std::int64_t now);

private:
    HttpReply Route(std::string_view path, const HttpRequest& request, std::int64_t now);

    Database& _database;
    const IdTokens& _tokens;
    std::int64_t _idTokenSeconds;
};

}  // namespace Torvane::DevServer
