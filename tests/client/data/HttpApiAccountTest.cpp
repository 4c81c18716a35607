/*
 * Checks the login and account requests of HttpApi from end to end. A test queues a reply in the
 * fake web client, lets the operation run, and then looks at its result, the stored token,
 * DataManager and the parameters decrypted from the recorded request. The logins store the token
 * they receive, and UserInfo sends the stored one and caches the account it reads.
 */
#include "src/data/DataManager.h"
#include "src/data/HttpApi.h"
#include "src/utils/UtilsHttpClient.h"
#include "src/utils/UtilsPlayerPrefs.h"
#include "tests/client/ClientTest.h"

#include <gmock/gmock.h>

namespace Torvane::Data {
namespace {

using Engine::WebResponse;
using Testing::ClientTest;
using ::testing::ElementsAre;
using Utils::UtilsPlayerPrefs;

// Json keeps its members in insertion order, so the names come out in the order they were sent,
// and ElementsAre checks that order too.
std::vector<std::string> Names(const ClientTest::Json& object) {
    std::vector<std::string> names;
    for (const auto& entry : object.items()) {
        names.push_back(entry.key());
    }
    return names;
}

// A reply as the server would send it, with any top-level members.
WebResponse RawReply(ClientTest::Json reply, const ClientTest::Json& data) {
    // Only "data" is added here, so the caller decides whether there is an "error" member, which
    // EncryptedReply would put in by itself.
    reply["data"] = {{"enc", Utils::UtilsHttpClient::EncodeStr(data)}};
    return WebResponse::Reply(200, reply.dump());
}

class HttpApiAccountTest : public ClientTest {};

TEST_F(HttpApiAccountTest, ALoginStoresTheTokenOfAnAcceptedReplyThatHasAnError) {
    struct Case {
        const char* name;
        WebResponse response;
        bool yields;
        std::string stored;
    };
    // The last two replies carry a token that must not be stored: one has no "error" member, the
    // other has error 4. An accepted reply without a token still yields.
    const std::vector<Case> cases = {
        {"accepted", EncryptedReply({{"token", "tk-new"}, {"user_id", 3}}), true, "tk-new"},
        {"accepted without data", WebResponse::Reply(200, R"({"error":0,"message":""})"), true, ""},
        {"accepted without a token", EncryptedReply({{"user_id", 3}}), true, ""},
        {"no error member", RawReply({{"message", ""}}, {{"token", "tk-new"}}), false, ""},
        {"refused", EncryptedReply({{"token", "tk-new"}}, 4, "banned"), false, ""},
    };
    UseBuild(true);  // where a reply may come without "data"
    for (const auto& [name, response, yields, stored] : cases) {
        // Without this, "tk-new" from the first case would remain and the empty texts expected
        // later would not be found.
        UtilsPlayerPrefs::DeleteDesKey("token");
        web.Push(response);
        auto task = HttpApi::GuestLogin(nullptr);
        EXPECT_EQ(Await(task).has_value(), yields) << name;
        EXPECT_EQ(UtilsPlayerPrefs::GetString("token"), stored) << name;
    }
    EXPECT_TRUE(LogContains("null key or null str"));
    // The full list of names also shows that a guest login carries no "token" member.
    EXPECT_THAT(Names(PlainParameters(web.Requests().at(0))),
                ElementsAre("ts", "platform", "version", "deviceID", "lang", "request_id"));
}

TEST_F(HttpApiAccountTest, AFederatedLoginSendsTheCallersMembersUnchangedAndNoToken) {
    // An old token is in place, so the test can show both that it is not sent and that the new one
    // replaces it.
    UtilsPlayerPrefs::SetString("token", "tk-old");
    web.Push(EncryptedReply({{"token", "tk-new"}}));
    // The link is itself JSON text with escaped quotes. It must arrive as the same text, neither
    // parsed nor escaped a second time.
    const Json data = {{"id_token", "eyJ.x.y"}, {"dynamic_link", R"({"url":"https://t.test/i?c=\"K7\""})"}};

    auto task = HttpApi::FireBaseLogin(data, nullptr);
    ASSERT_TRUE(Await(task).has_value());

    const auto& request = web.Requests().at(0);
    EXPECT_THAT(request.url, ::testing::EndsWith("/api/v1/login/firebase"));
    const Json plain = PlainParameters(request);
    EXPECT_THAT(Names(plain),
                ElementsAre("id_token", "dynamic_link", "ts", "platform", "version", "deviceID", "lang", "request_id"));
    EXPECT_EQ(plain["dynamic_link"], data["dynamic_link"]);
    EXPECT_EQ(UtilsPlayerPrefs::GetString("token"), "tk-new");
}

TEST_F(HttpApiAccountTest, UserInfoAnnouncesEachNewAccountAndKeepsTheLastOneWhenAReplyCannotBeRead) {
    UtilsPlayerPrefs::SetString("token", "tk-1");
    const Json account = Json::parse(R"({"user": {"avatar": "https://a.test/7.png", "nickname": "Ann", "id": 7},
        "user_assets": {"ticket": 1, "diamonds": 2, "energy": 3}, "invite_code": "K7Q2", "address_map": null})");
    std::vector<CachedRecord<Model::UserData>::Pointer> announced;
    auto subscription = DataManager::Instance().OnUserDetailChanged.Subscribe(
        [&](const CachedRecord<Model::UserData>::Pointer& user) { announced.push_back(user); });

    web.Push(EncryptedReply(account));
    auto first = HttpApi::UserInfo(nullptr);
    ASSERT_TRUE(Await(first).has_value());
    Json broken = account;
    // Without the assets the account cannot be built, although the reply itself is accepted.
    broken.erase("user_assets");
    web.Push(EncryptedReply(broken));
    auto second = HttpApi::UserInfo(nullptr);
    // Only waits for the end of the task, so that its error stays inside until Result() throws it
    // below.
    loop().RunUntil([&] { return second.IsDone(); }, 60);

    EXPECT_THROW(second.Result(), Model::FormatError);
    ASSERT_EQ(announced.size(), 1u);
    // Compares pointers: the handler was given the very record that is cached, and the second
    // reply has not replaced it.
    EXPECT_EQ(announced[0], DataManager::Instance().UserData.Get());
    EXPECT_EQ(announced[0]->UserDetail.Nickname, "Ann");
    EXPECT_EQ(announced[0]->AddressMap, std::nullopt);
    EXPECT_EQ(PlainParameters(web.Requests().at(0))["token"], "tk-1");
}

}  // namespace
}  // namespace Torvane::Data
