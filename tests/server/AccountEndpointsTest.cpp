/*
 * Exercises login and account information through the backend's request handler. Guests are
 * recognised by their device, federated players by an ID token that the local identity provider
 * issues, and both receive a login token for the later calls. Some tests also open the database
 * file directly to see what was stored. Expiry is tested by advancing the clock, so the order of
 * the steps within a test matters.
 */
#include "engine/core/Cipher.h"
#include "engine/core/Hex.h"
#include "server/Crypto.h"
#include "server/http/EndpointError.h"
#include "server/store/Database.h"
#include "tests/server/BackendTest.h"

#include <gmock/gmock.h>

namespace Torvane::DevServer {
namespace {

using ::testing::MatchesRegex;

class AccountEndpointsTest : public BackendTest {
protected:
    // An ID token of the local identity provider for its account `email`, to `clientId`.
    std::string IdToken(const std::string& email, const std::string& clientId = kClientId) {
        // The provider wants the account's subject, so the email is first looked up in its list of
        // accounts.
        const auto accounts = Json::parse(_backend->Handle({"GET", "/identity/accounts", ""}).body)["accounts"];
        for (const auto& account : accounts) {
            if (account["email"] == email) {
                const Json request = {{"subject", account["subject"]}, {"client_id", clientId}};
                return Json::parse(_backend->Handle({"POST", "/identity/token", request.dump()}).body)["id_token"];
            }
        }
        // This marks the test as failed but does not stop it, so the caller goes on with an empty
        // token.
        ADD_FAILURE() << "no identity account " << email;
        return {};
    }

    Reply FederatedLogin(const std::string& idToken, std::optional<std::string> link = std::nullopt) {
        Json parameters = {{"id_token", idToken}};
        if (link) {
            // The link travels as JSON text inside a string parameter, hence the separate dump.
            parameters["dynamic_link"] = Json{{"url", *link}}.dump();
        }
        return Call("/api/v1/login/firebase", parameters);
    }
};

TEST_F(AccountEndpointsTest, AGuestIsBoundToTheDevice) {
    const Reply first = Call("/api/v1/login/anonymous", Json::object(), "device-a");
    const Reply again = Call("/api/v1/login/anonymous", Json::object(), "device-a");
    const Reply other = Call("/api/v1/login/anonymous", Json::object(), "device-b");

    ASSERT_EQ(first.error, 0) << first.message;
    EXPECT_EQ(again.data["user_id"], first.data["user_id"]);
    EXPECT_NE(other.data["user_id"], first.data["user_id"]);
    EXPECT_NE(again.data["token"], first.data["token"]) << "every login has a token of its own";
    // 43 characters are what 32 bytes take in unpadded Base64url: 256 bits at 6 bits a character,
    // rounded up.
    EXPECT_THAT(first.data["token"].get<std::string>(), MatchesRegex("[A-Za-z0-9_-]{43}"));
    EXPECT_EQ(first.data["expire_at"], Now() + 30 * 86400);
    // Both logins of the device stay valid.
    for (const auto& login : {first, again}) {
        const Reply info = CallAs(login.data["token"], "/api/v1/user/info");
        ASSERT_EQ(info.error, 0) << info.message;
        EXPECT_EQ(info.data["user"]["id"], first.data["user_id"]);
    }
}

TEST_F(AccountEndpointsTest, UserInfoShowsTheNewAccount) {
    const Reply info = CallAs(GuestToken(), "/api/v1/user/info");

    ASSERT_EQ(info.error, 0) << info.message;
    const auto id = info.data["user"]["id"].get<std::int64_t>();
    // The avatars repeat after eight accounts: id 8 gives avatar-8 and id 9 gives 1 + 8 % 8, which
    // is avatar-1 again.
    EXPECT_EQ(info.data["user"],
              Json({{"avatar", std::string(kOrigin) + "/static/avatar-" + std::to_string(1 + (id - 1) % 8) + ".png"},
                    {"nickname", "Guest " + std::to_string(id)},
                    {"id", id}}));
    EXPECT_EQ(info.data["user_assets"], Json({{"ticket", 0}, {"diamonds", 60}, {"energy", 10}}));
    // The code's alphabet leaves out I, O, 0 and 1, which are easily confused.
    EXPECT_THAT(info.data["invite_code"].get<std::string>(), MatchesRegex("[A-HJ-NP-Z2-9]{8}"));
    EXPECT_EQ(info.data["address_map"], Json::object());
}

TEST_F(AccountEndpointsTest, LoginTokensAreKeptAsHashesAndExpire) {
    const std::string token = GuestToken();
    {
        // The block closes this second connection to the database before the backend is restarted
        // further down.
        Database store(_directory / "data" / "devserver.db");
        auto rows = store.Select("SELECT hash FROM login_tokens");
        ASSERT_TRUE(rows.Next());
        // The stored value is the hex SHA-256 of the token, so the token itself cannot be read
        // back from this column.
        EXPECT_EQ(rows.Text(0), Engine::Hex(Crypto::Sha256(token)));
    }
    const auto expired = [&](const std::string& token) {
        const Reply reply = CallAs(token, "/api/v1/user/info");
        return reply.error == static_cast<int>(ErrorCode::LoginExpired) &&
               reply.message == "Your login has expired, please log in again";
    };

    EXPECT_TRUE(expired("not-a-token"));
    EXPECT_TRUE(expired(""));
    EXPECT_TRUE(expired(std::string(4096, 'a')));
    EXPECT_EQ(Call("/api/v1/user/info").error, static_cast<int>(ErrorCode::LoginExpired)) << "no token at all";
    // A token of the wrong type counts as an expired login, not as an invalid parameter.
    EXPECT_EQ(Call("/api/v1/user/info", {{"token", 12}}).error, static_cast<int>(ErrorCode::LoginExpired));
    Restart();
    EXPECT_FALSE(expired(token)) << "a restart keeps logins";
    // The login lasts 2,592,000 seconds. It still works one second before that and fails on the
    // exact second. The successful calls in between do not prolong it.
    Advance(30 * 86400 - 1);
    EXPECT_FALSE(expired(token));
    Advance(1);
    EXPECT_TRUE(expired(token));
}

TEST_F(AccountEndpointsTest, AGuestLoginNeedsAReadableDevice) {
    // The null entry stands for a request without any deviceID. The others are an empty text, a
    // number and a text of 129 characters, which is too long.
    for (const Json& device : {Json(), Json(""), Json(7), Json(std::string(129, 'd'))}) {
        Json parameters = {{"ts", 63'900'000'000}, {"platform", "linuxplayer"}, {"version", "1.0.0"}, {"lang", "en"}};
        if (!device.is_null()) {
            parameters["deviceID"] = device;
        }
        // The body is put together and encrypted here so that deviceID can be left out or have the
        // wrong type.
        const std::string body = Json{{"enc", _envelope.Encrypt(parameters.dump())}}.dump();
        const Json reply = Json::parse(_backend->Handle({"POST", "/api/v1/login/anonymous", body}).body);

        EXPECT_EQ(reply["error"], static_cast<int>(ErrorCode::InvalidParameter)) << device;
    }
}

TEST_F(AccountEndpointsTest, AFederatedLoginFindsOrMakesTheAccountOfAVerifiedIdToken) {
    // Two tokens are requested for Ada, so the second login has to find her account by who she is
    // and not by a token seen before.
    const Reply first = FederatedLogin(IdToken("ada@torvane.invalid"));
    const Reply again = FederatedLogin(IdToken("ada@torvane.invalid"));
    const Reply grace = FederatedLogin(IdToken("grace@torvane.invalid"));

    ASSERT_EQ(first.error, 0) << first.message;
    EXPECT_EQ(again.data["user_id"], first.data["user_id"]);
    EXPECT_NE(grace.data["user_id"], first.data["user_id"]);
    const Reply info = CallAs(first.data["token"], "/api/v1/user/info");
    EXPECT_EQ(info.data["user"]["nickname"], "Ada");
    EXPECT_NE(GuestToken(), "") << "guests and federated accounts live side by side";
}

TEST_F(AccountEndpointsTest, AFederatedLoginRefusesAnIdTokenThatIsNotValidHere) {
    const std::string valid = IdToken("ada@torvane.invalid");
    std::string forged = valid;
    // The claims begin right after the first dot, so this alters their fifth character. The
    // signature covers that text and no longer fits.
    forged[forged.find('.') + 5] ^= 1;  // one bit of the claims
    const std::string otherClient = IdToken("ada@torvane.invalid", "another-client");

    const auto refusal = [&](const std::string& token) { return FederatedLogin(token).message; };
    EXPECT_EQ(refusal(forged), "Sign-in failed: the ID token's signature does not match");
    EXPECT_EQ(refusal(otherClient), "Sign-in failed: the ID token was issued to another client");
    // Only the header is replaced. The claims and the old signature stay, so the refusal has to
    // come from the header's "none" algorithm.
    const std::string unsigned_ = Engine::Cipher::Base64UrlEncode(R"({"alg":"none"})") + valid.substr(valid.find('.'));
    EXPECT_EQ(refusal(unsigned_), "Sign-in failed: the ID token is not signed with this provider's key");
    // The token lasts an hour and is refused on the exact second. This step comes last because the
    // checks above need tokens that are still in date.
    Advance(3600);
    EXPECT_EQ(refusal(valid), "Sign-in failed: the ID token has expired");
    EXPECT_EQ(FederatedLogin(valid).error, static_cast<int>(ErrorCode::SignInRefused));
    // An id_token that is not a string is an invalid parameter, whereas a readable but
    // unacceptable one is a refused sign-in.
    EXPECT_EQ(Call("/api/v1/login/firebase", {{"id_token", 5}}).error, static_cast<int>(ErrorCode::InvalidParameter));
}

TEST_F(AccountEndpointsTest, AnInvitationLinkRecordsTheInviterOfANewAccount) {
    const std::string inviterToken = GuestToken("inviter");
    const std::string code = CallAs(inviterToken, "/api/v1/user/info").data["invite_code"];
    const auto inviter = CallAs(inviterToken, "/api/v1/user/info").data["user"]["id"].get<std::int64_t>();
    const auto invitations = [&] {
        Database store(_directory / "data" / "devserver.db");
        // The -1 keeps a query without a result from passing for a count of zero.
        return store.SelectInt("SELECT count(*) FROM invitations WHERE inviter_id = ?1", inviter).value_or(-1);
    };

    ASSERT_EQ(FederatedLogin(IdToken("ada@torvane.invalid"), "https://torvane.invalid/invite?code=" + code).error, 0);
    EXPECT_EQ(invitations(), 1);
    // Once only, for new accounts only, and only for codes the server made.
    FederatedLogin(IdToken("ada@torvane.invalid"), "https://torvane.invalid/invite?code=" + code);
    FederatedLogin(IdToken("grace@torvane.invalid"), "https://torvane.invalid/invite?code=NOSUCH22");
    // Alan's account is new, but his link carries no code, so no invitation is recorded. Like the
    // unknown code before it, this must not raise the count.
    FederatedLogin(IdToken("alan@torvane.invalid"), "https://torvane.invalid/welcome");
    EXPECT_EQ(invitations(), 1);

    const Reply malformed =
        Call("/api/v1/login/firebase", {{"id_token", IdToken("alan@torvane.invalid")}, {"dynamic_link", "not json"}});
    // A link that cannot be parsed fails the request, unlike a well-formed link with an unknown
    // code. The ID token is valid here, so the link alone is at fault.
    EXPECT_EQ(malformed.error, static_cast<int>(ErrorCode::InvalidParameter));
}

}  // namespace
}  // namespace Torvane::DevServer
