#pragma once

#include "server/identity/IdentityKey.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Torvane::DevServer {

// An ID token that cannot be accepted; the text says why.
class IdTokenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What an ID token says of its holder.
struct IdTokenClaims {
    std::string subject;   // the account at the identity provider
    std::string audience;  // the OAuth client it was issued to
    std::string email;
    std::string name;
    std::string picture;
    std::int64_t issuedAt = 0;  // Unix seconds
    std::int64_t expiresAt = 0;
};

// ID tokens as JSON Web Tokens signed ES256 with the identity key, issued by "torvane-devserver".
class IdTokens {
public:
    static constexpr std::string_view kIssuer = "torvane-devserver";

    explicit IdTokens(IdentityKey key) : _key(std::move(key)) {}

    std::string Issue(const IdTokenClaims& claims) const;
    // The claims of a token signed with this key, issued by this provider to `audience` and not
    // expired at `now`. Throws IdTokenError.
    IdTokenClaims Verify(std::string_view token, std::string_view audience, std::int64_t now) const;

private:
    IdentityKey _key;
};

}  // namespace Torvane::DevServer
