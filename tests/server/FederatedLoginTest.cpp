#include "src/data/DataManager.h"
#include "src/data/HttpApi.h"
#include "src/utils/UtilsPlayerPrefs.h"
#include "tests/server/DevServerClientTest.h"
#include "tests/support/UrlBase64.h"

#include <gmock/gmock.h>

namespace Torvane::Testing {
namespace {

using Data::DataManager;
using Data::HttpApi;
using Utils::UtilsPlayerPrefs;

// The server's refusal of an ID token that is forged, expired or for another client.
constexpr int kIdTokenRefused = 1008;

// Signing in with the server's identity provider, as the sign-in service does for the login page.
class FederatedLoginTest : public DevServerClientTest {
protected:
    // Logs in with `idToken` and yields whether the login was accepted.
    bool LogIn(const std::string& idToken) {
        DataManager::Instance().DelteToken();
        auto login = HttpApi::FireBaseLogin(Json{{"id_token", idToken}}, nullptr);
        return Await(login).has_value();
    }

    // Who the stored login token belongs to.
    Model::UserDetail SignedInUser() {
        auto info = HttpApi::UserInfo(nullptr);
        EXPECT_TRUE(Await(info).has_value());
        return DataManager::Instance().UserData.Get()->UserDetail;
    }
};

TEST_F(FederatedLoginTest, AValidIdTokenLogsTheAccountInAndTheSameAccountComesBack) {
    const std::string lin = NewAccount("lin@torvane.invalid", "Lin");
    const std::string link = R"(https://torvane.invalid/invite?code=K7Q2ABCD&note="quoted"\)";

    DataManager::Instance().DelteToken();
    auto login = HttpApi::FireBaseLogin(
        Json{{"id_token", IdTokenFor(lin)}, {"dynamic_link", Json{{"url", link}}.dump()}}, nullptr);
    const auto reply = Await(login);

    ASSERT_TRUE(reply.has_value());
    const std::string token = UtilsPlayerPrefs::GetString("token").value_or("");
    EXPECT_EQ(token, reply->at("data").at("token"));
    const Model::UserDetail first = SignedInUser();
    EXPECT_EQ(first.Nickname, "Lin");

    ASSERT_TRUE(LogIn(IdTokenFor(lin)));
    EXPECT_NE(UtilsPlayerPrefs::GetString("token"), token) << "every login gets a token of its own";
    EXPECT_EQ(SignedInUser().ID, first.ID);
}

TEST_F(FederatedLoginTest, ExpiredAndForgedIdTokensAreRefusedAndStoreNothing) {
    const std::string lin = NewAccount("lin@torvane.invalid", "Lin");
    const std::string ada = NewAccount("ada.l@torvane.invalid", "Ada");
    ASSERT_TRUE(LogIn(IdTokenFor(ada)));
    const auto adaUser = SignedInUser();

    // Lin's signed token made to name Ada.
    std::string forged = IdTokenFor(lin);
    const auto firstDot = forged.find('.');
    const auto secondDot = forged.find('.', firstDot + 1);
    Json claims = Json::parse(FromUrlBase64(forged.substr(firstDot + 1, secondDot - firstDot - 1)));
    claims["sub"] = ada;
    claims["name"] = "Ada";
    forged.replace(firstDot + 1, secondDot - firstDot - 1, ToUrlBase64(claims.dump()));

    EXPECT_FALSE(LogIn(forged));
    EXPECT_EQ(LastErrorCode(), kIdTokenRefused);
    EXPECT_EQ(UtilsPlayerPrefs::GetString("token"), "");

    const std::string expiring = IdTokenFor(lin);
    AgeServer(3600 + 1);
    EXPECT_FALSE(LogIn(expiring));
    EXPECT_EQ(LastErrorCode(), kIdTokenRefused);
    EXPECT_EQ(UtilsPlayerPrefs::GetString("token"), "");

    ASSERT_TRUE(LogIn(IdTokenFor(ada)));
    EXPECT_EQ(SignedInUser().ID, adaUser.ID);
}

}  // namespace
}  // namespace Torvane::Testing
