/*
 * Tests the dev server's identity endpoints: listing accounts, adding one, and issuing ID tokens
 * for them. Ask puts plain requests to the backend and reads the HTTP status and JSON body, while
 * the game API is reached through Call and CallAs. The two success tests follow one path through
 * both: an account's subject buys an ID token, the token buys a login, and the login shows the
 * account's profile.
 */
#include "tests/server/BackendTest.h"

namespace Torvane::DevServer {
namespace {

class IdentityProviderTest : public BackendTest {
protected:
    struct Answer {
        int status;
        Json body;
    };

    // The body is parsed whatever the status, and parsing throws on text that is not JSON, so
    // refusals must answer in JSON too.
    Answer Ask(const std::string& method, const std::string& path, const std::string& body = "") {
        const HttpReply reply = _backend->Handle({method, path, body});
        return {reply.status, Json::parse(reply.body)};
    }
};

TEST_F(IdentityProviderTest, ListsItsAccountsAndSignsOneIn) {
    const Answer list = Ask("GET", "/identity/accounts");
    ASSERT_EQ(list.status, 200);
    const Json& accounts = list.body["accounts"];
    ASSERT_EQ(accounts.size(), 3u) << "the seeded accounts";
    EXPECT_EQ(accounts[0]["email"], "ada@torvane.invalid");
    EXPECT_EQ(accounts[0]["name"], "Ada");

    // The second account is used, so a login that took the first one regardless would show "Ada"
    // instead of "Grace" below.
    const Answer token =
        Ask("POST", "/identity/token", Json{{"subject", accounts[1]["subject"]}, {"client_id", kClientId}}.dump());
    ASSERT_EQ(token.status, 200) << token.body;
    EXPECT_EQ(token.body["expires_at"], Now() + 3600);
    const auto login = Call("/api/v1/login/firebase", {{"id_token", token.body["id_token"]}});
    ASSERT_EQ(login.error, 0) << login.message;
    EXPECT_EQ(CallAs(login.data["token"], "/api/v1/user/info").data["user"]["nickname"], "Grace");

    Restart();
    // `accounts` still refers to the list fetched before the restart, so this compares old
    // subjects with new ones: seeding again would change the count or the list.
    EXPECT_EQ(Ask("GET", "/identity/accounts").body["accounts"], accounts) << "seeded once, kept";
}

TEST_F(IdentityProviderTest, AddsAnAccountWithANewAddress) {
    const Answer made =
        Ask("POST", "/identity/accounts",
            R"({"email": "lin@torvane.invalid", "name": "Lin", "picture": "https://p.invalid/lin.png"})");

    ASSERT_EQ(made.status, 201) << made.body;
    EXPECT_EQ(made.body["account"]["email"], "lin@torvane.invalid");
    // Three seeded accounts and the new one.
    EXPECT_EQ(Ask("GET", "/identity/accounts").body["accounts"].size(), 4u);
    const Answer token = Ask("POST", "/identity/token",
                             Json{{"subject", made.body["account"]["subject"]}, {"client_id", kClientId}}.dump());
    const auto login = Call("/api/v1/login/firebase", {{"id_token", token.body["id_token"]}});
    EXPECT_EQ(CallAs(login.data["token"], "/api/v1/user/info").data["user"]["avatar"], "https://p.invalid/lin.png")
        << "the account's own picture";
}

TEST_F(IdentityProviderTest, RefusesWhatItCannotDoWithAStatusAndAReason) {
    // The statuses tell the kinds of refusal apart: 409 for an address already taken, 400 for a
    // malformed body or field, 404 for an unknown subject or path, and 405 for a known path asked
    // with the wrong method.
    const std::tuple<std::string, std::string, std::string, int> cases[] = {
        {"POST", "/identity/accounts", R"({"email": "ada@torvane.invalid", "name": "Ada"})", 409},
        {"POST", "/identity/accounts", R"({"email": "nobody", "name": "N"})", 400},
        {"POST", "/identity/accounts", R"({"email": "n@x.invalid", "name": ""})", 400},
        {"POST", "/identity/accounts", R"({"email": "n@x.invalid", "name": "N", "picture": "file:///etc"})", 400},
        {"POST", "/identity/accounts", "[]", 400},
        {"POST", "/identity/token", R"({"subject": "0123456789abcdef0123456789abcdef", "client_id": "c"})", 404},
        {"POST", "/identity/token", R"({"subject": 1, "client_id": "c"})", 400},
        {"GET", "/identity/token", "", 405},
        {"DELETE", "/identity/accounts", "", 405},
        {"GET", "/identity/keys", "", 404},
    };
    for (const auto& [method, path, body, status] : cases) {
        const Answer answer = Ask(method, path, body);

        EXPECT_EQ(answer.status, status) << method << " " << path << " " << body;
        EXPECT_TRUE(answer.body["error"].is_string()) << answer.body;
    }
}

}  // namespace
}  // namespace Torvane::DevServer
