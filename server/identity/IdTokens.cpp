/*
 * Issues and verifies ID tokens in the compact JWT form: header, claims and signature, each in
 * Base64url and joined by dots. Issue signs the encoded header and claims with the provider's key.
 * Verify goes from the outside in, checking shape, algorithm and key id, then the signature, and
 * reads the claims only after that; a failed check ends in IdTokenError.
 */
#include "server/identity/IdTokens.h"

#include "engine/core/Cipher.h"
#include "engine/core/JsonText.h"

#include <nlohmann/json.hpp>

namespace Torvane::DevServer {
namespace {

using Json = nlohmann::ordered_json;

// Bounds the work spent on a token, since the size is checked before anything is decoded.
constexpr std::size_t kMaxTokenBytes = 8192;
// The issuing clock may run a little ahead of the verifying one.
constexpr std::int64_t kClockSkewSeconds = 60;

Json DecodePart(std::string_view part, const char* what) {
    std::string text;
    try {
        text = Engine::Cipher::Base64UrlDecode(part);
    } catch (const Engine::Cipher::CipherError&) {
        throw IdTokenError(std::string("the ID token's ") + what + " is not Base64");
    }
    Json json;
    try {
        json = Engine::ParseJson(text);
    } catch (const Engine::JsonTextError& error) {
        throw IdTokenError(std::string("the ID token's ") + what + " cannot be read: " + error.what());
    }
    if (!json.is_object()) {
        throw IdTokenError(std::string("the ID token's ") + what + " is not a JSON object");
    }
    return json;
}

std::string TextClaim(const Json& claims, const char* name) {
    // A missing claim and one that is not a string both read as empty; Verify decides which claims
    // may be empty.
    const auto found = claims.find(name);
    return found != claims.end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::int64_t TimeClaim(const Json& claims, const char* name) {
    const auto found = claims.find(name);
    // Times have no neutral default: zero would pass for a real date, so a missing or non-integer
    // one is refused.
    if (found == claims.end() || !found->is_number_integer()) {
        throw IdTokenError(std::string("the ID token has no time \"") + name + "\"");
    }
    return found->get<std::int64_t>();
}

}  // namespace

std::string IdTokens::Issue(const IdTokenClaims& claims) const {
    const Json header = {{"alg", "ES256"}, {"typ", "JWT"}, {"kid", _key.KeyId()}};
    const Json payload = {
        {"iss", kIssuer},      {"aud", claims.audience},    {"sub", claims.subject},  {"email", claims.email},
        {"name", claims.name}, {"picture", claims.picture}, {"iat", claims.issuedAt}, {"exp", claims.expiresAt},
    };
    const std::string signedPart =
        Engine::Cipher::Base64UrlEncode(header.dump()) + "." + Engine::Cipher::Base64UrlEncode(payload.dump());
    // The signature covers the encoded text, not the JSON, so Verify can check the very bytes it
    // received.
    return signedPart + "." + Engine::Cipher::Base64UrlEncode(_key.Sign(signedPart));
}

IdTokenClaims IdTokens::Verify(std::string_view token, std::string_view audience, std::int64_t now) const {
    // In "a.b.c" the dots are at 1 and 3: the header is "a", the claims are "b", the signature is
    // "c" and the signed part is "a.b". Without a first dot, second is npos too.
    const auto first = token.find('.');
    const auto second = first == std::string_view::npos ? first : token.find('.', first + 1);
    if (token.size() > kMaxTokenBytes || second == std::string_view::npos ||
        token.find('.', second + 1) != std::string_view::npos) {
        throw IdTokenError("the ID token is not a JSON Web Token");
    }
    const Json header = DecodePart(token.substr(0, first), "header");
    // The algorithm is this provider's, whatever the header claims: no "none", no HMAC with the
    // public key.
    if (header.value("alg", Json()) != "ES256" || header.value("kid", Json()) != _key.KeyId()) {
        // A header without "alg" or "kid" ends here too, because the missing value reads as null
        // and equals neither.
        throw IdTokenError("the ID token is not signed with this provider's key");
    }
    std::string signature;
    try {
        signature = Engine::Cipher::Base64UrlDecode(token.substr(second + 1));
    } catch (const Engine::Cipher::CipherError&) {
        throw IdTokenError("the ID token's signature is not Base64");
    }
    if (!_key.Verify(token.substr(0, second), signature)) {
        throw IdTokenError("the ID token's signature does not match");
    }
    const Json payload = DecodePart(token.substr(first + 1, second - first - 1), "claims");
    IdTokenClaims claims{
        .subject = TextClaim(payload, "sub"),
        .audience = TextClaim(payload, "aud"),
        .email = TextClaim(payload, "email"),
        .name = TextClaim(payload, "name"),
        .picture = TextClaim(payload, "picture"),
        .issuedAt = TimeClaim(payload, "iat"),
        .expiresAt = TimeClaim(payload, "exp"),
    };
    if (TextClaim(payload, "iss") != kIssuer) {
        throw IdTokenError("the ID token comes from another issuer");
    }
    // An empty audience is refused on its own, or a token without one would match an empty
    // expected audience.
    if (claims.audience.empty() || claims.audience != audience) {
        throw IdTokenError("the ID token was issued to another client");
    }
    // Expiry gets no allowance: a token whose time equals now has already expired.
    if (claims.expiresAt <= now) {
        throw IdTokenError("the ID token has expired");
    }
    // With now at 1000, an issue time of 1060 is accepted and 1061 is refused.
    if (claims.issuedAt > now + kClockSkewSeconds) {
        throw IdTokenError("the ID token is issued in the future");
    }
    if (claims.subject.empty()) {
        throw IdTokenError("the ID token names no account");
    }
    return claims;
}

}  // namespace Torvane::DevServer
