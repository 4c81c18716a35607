/*
 * Checks which ID tokens pass verification and with what reason the others are refused. The
 * fixture keeps a fresh key in a temporary directory, and the tests hand the current time to
 * Verify as an argument, so nothing waits or depends on the real clock. Good tokens come from
 * Issue; bad ones are mostly built with Signed, which pairs a chosen header and claims with a
 * chosen key.
 */
#include "server/identity/IdTokens.h"

#include "engine/core/Cipher.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

namespace Torvane::DevServer {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::int64_t kNow = 1'700'000'000;

class IdTokensTest : public ::testing::Test {
protected:
    // `_directory` is declared before `_tokens`, so the directory exists when the key file is
    // created in it.
    IdTokensTest() : _tokens(IdentityKey::LoadOrCreate(_directory / "key.pem")) {}

    static IdTokenClaims Claims() {
        return {.subject = "s1",
                .audience = "client",
                .email = "ada@torvane.invalid",
                .name = "Ada",
                .picture = "",
                .issuedAt = kNow,
                .expiresAt = kNow + 3600};
    }

    // A token with the given header and claims, signed by `key`.
    static std::string Signed(const Json& header, const Json& claims, const IdentityKey& key) {
        // The signature covers both encoded parts and the dot between them, so a change to either
        // part after signing breaks it.
        const std::string part =
            Engine::Cipher::Base64UrlEncode(header.dump()) + "." + Engine::Cipher::Base64UrlEncode(claims.dump());
        return part + "." + Engine::Cipher::Base64UrlEncode(key.Sign(part));
    }

    Testing::TemporaryDirectory _directory;
    IdTokens _tokens;
};

TEST_F(IdTokensTest, VerifiesWhatItIssuedWithItsClaims) {
    // One second before the expiry at kNow + 3600 the token still holds; at the very second of
    // expiry it is refused, as the "exp" case below shows.
    const auto claims = _tokens.Verify(_tokens.Issue(Claims()), "client", kNow + 3599);

    EXPECT_EQ(claims.subject, "s1");
    EXPECT_EQ(claims.email, "ada@torvane.invalid");
    EXPECT_EQ(claims.name, "Ada");
    EXPECT_EQ(claims.expiresAt, kNow + 3600);
}

TEST_F(IdTokensTest, KeepsItsKeyOwnerOnlyAndAcrossRestarts) {
    struct stat status {};
    ASSERT_EQ(::stat((_directory / "key.pem").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600);
    const IdTokens restarted(IdentityKey::LoadOrCreate(_directory / "key.pem"));

    // Signed by the first instance, the token verifies here only if the second one loaded the same
    // key instead of making a new one.
    EXPECT_NO_THROW(restarted.Verify(_tokens.Issue(Claims()), "client", kNow));
}

TEST_F(IdTokensTest, RefusesEveryTokenItCannotVouchFor) {
    const std::string valid = _tokens.Issue(Claims());
    const auto other = IdentityKey::LoadOrCreate(_directory / "other.pem");
    const auto key = IdentityKey::LoadOrCreate(_directory / "key.pem");
    const Json header = {{"alg", "ES256"}, {"typ", "JWT"}, {"kid", key.KeyId()}};
    Json claims = {{"iss", "torvane-devserver"}, {"aud", "client"}, {"sub", "s1"}, {"iat", kNow}, {"exp", kNow + 60}};
    const auto with = [&](const char* name, const Json& value) {
        Json changed = claims;
        changed[name] = value;
        return Signed(header, changed, key);
    };
    std::string flipped = valid;
    // The tenth character of the signature: unlike the last one of a base64url text, all its bits
    // carry data, so changing it surely changes the decoded signature.
    char& inSignature = flipped[flipped.rfind('.') + 10];
    inSignature = inSignature == 'A' ? 'B' : 'A';

    // Each case spoils one thing and expects the reason for just that. The two tokens signed by
    // `other` differ in the key id: its own id is refused as a foreign key, while this provider's
    // id gets as far as the signature check and fails there.
    const std::pair<std::string, std::string> cases[] = {
        {"", "the ID token is not a JSON Web Token"},
        {"a.b", "the ID token is not a JSON Web Token"},
        {valid + ".x", "the ID token is not a JSON Web Token"},
        {flipped, "the ID token's signature does not match"},
        {Signed({{"alg", "ES256"}, {"kid", other.KeyId()}}, claims, other),
         "the ID token is not signed with this provider's key"},
        {Signed({{"alg", "ES256"}, {"kid", key.KeyId()}}, claims, other), "the ID token's signature does not match"},
        {Signed({{"alg", "HS256"}, {"kid", key.KeyId()}}, claims, key),
         "the ID token is not signed with this provider's key"},
        {with("iss", "someone-else"), "the ID token comes from another issuer"},
        {with("aud", Json::array({"client"})), "the ID token was issued to another client"},
        {with("exp", kNow), "the ID token has expired"},
        {with("exp", "later"), "the ID token has no time \"exp\""},
        {with("iat", kNow + 61), "the ID token is issued in the future"},
        {with("sub", ""), "the ID token names no account"},
    };
    for (const auto& [token, reason] : cases) {
        try {
            _tokens.Verify(token, "client", kNow);
            ADD_FAILURE() << "accepted, expected: " << reason;
        } catch (const IdTokenError& error) {
            EXPECT_EQ(error.what(), reason) << token;
        }
    }
    EXPECT_THROW(_tokens.Verify(valid, "another-client", kNow), IdTokenError);
}

}  // namespace
}  // namespace Torvane::DevServer
