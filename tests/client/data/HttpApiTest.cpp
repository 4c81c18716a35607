/*
 * Checks the request frame that the separate HttpApi calls share: how a reply is judged, what is
 * logged on failure, how the token is added and what happens when there is none. Call() covers the
 * plain path by queuing one response and awaiting one request; the token and configuration tests
 * start their own tasks. Outcomes are read from three places, namely the returned optional, the
 * error lines of the log and the current scene. The log is shared between calls, so the tests that
 * read it clear it before each case. Scene changes are looked at after a frame has run.
 */
#include "engine/scene/SceneManager.h"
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

// Registers an empty login scene, so that a test can tell by the current scene's name whether a
// call sent the player there. Until some scene opens, the name is empty.
class HttpApiTest : public ClientTest {
protected:
    HttpApiTest() {
        scenes.RegisterScene("LoginScene", [](Engine::Scene&) {});
    }

    // Queues the response before the request goes out, then waits for the task. The response is
    // taken by value, so a case in a table stays intact. No parameters and no host element are
    // passed.
    HttpApi::Reply Call(WebResponse response) {
        web.Push(std::move(response));
        auto task = HttpApi::Request("/api/v1/game/player_info", nullptr, nullptr);
        return Await(task);
    }

    // Keeps error lines alone, so lines of other levels do not disturb an exact comparison. It
    // looks back over up to 1000 lines, including those of earlier calls unless the history was
    // cleared.
    std::vector<std::string> ErrorLines() const {
        std::vector<std::string> lines;
        for (const auto& line : Engine::Log::Recent(1000)) {
            if (line.level == Engine::LogLevel::Error) {
                lines.push_back(line.text);
            }
        }
        return lines;
    }

    Engine::SceneManager scenes;
};

TEST_F(HttpApiTest, TheFrameReturnsSuccessfulRepliesAndLogsFailuresWithoutAHostElement) {
    UtilsPlayerPrefs::SetString("token", "tk-1");
    struct Case {
        const char* name;
        WebResponse response;
        bool succeeds;
        std::vector<std::string> errorLog;
    };
    // Success depends on the error member: when it is absent, the reply counts as accepted. For a
    // refusal, an absent message is logged as "Unknown error", whereas an empty or null one logs
    // nothing, though the call still fails.
    const std::vector<Case> cases = {
        {"success", EncryptedReply({{"coins", 1}}), true, {}},
        {"no error member", WebResponse::Reply(200, R"({"data":{"enc":""}})"), true, {}},
        {"refusal", EncryptedReply(Json::object(), 3, "not enough coins"), false, {"not enough coins"}},
        {"refusal without message",
         WebResponse::Reply(200, R"({"error":7,"data":{"enc":""}})"),
         false,
         {"Unknown error"}},
        {"refusal with an empty message", EncryptedReply(Json::object(), 7, ""), false, {}},
        {"refusal with a null message",
         WebResponse::Reply(200, R"({"error":7,"message":null,"data":{"enc":""}})"),
         false,
         {}},
        {"expired login", EncryptedReply(Json::object(), 1000, "login expired"), false, {"login expired"}},
        {"transport failure", WebResponse::Reply(404, "gone"), false, {"Http Client Response: 404\ngone"}},
    };
    for (const auto& [name, response, succeeds, errorLog] : cases) {
        Engine::Log::ClearHistory();
        const auto reply = Call(response);
        EXPECT_EQ(reply.has_value(), succeeds) << name;
        // Compares the whole list, so an extra error line fails a case just as a missing one does.
        EXPECT_EQ(ErrorLines(), errorLog) << name;
    }
    EXPECT_EQ(DataManager::Instance().GetToken(), "tk-1") << "without a host element 1000 changes nothing";
    // Gives a scene change the frame it would need; without it, the check below could pass merely
    // because the change was still waiting.
    loop().RunFrame();
    EXPECT_EQ(scenes.CurrentScene().Name(), "");
}

TEST_F(HttpApiTest, AReplyWhoseErrorIsNoNumberOrWhoseMessageIsNoTextFailsAsUnreadable) {
    // In the first body the error code is text, in the second the message is an object. The rest
    // of each body is well formed.
    for (const char* body :
         {R"({"error":"bad","message":"x","data":{"enc":""}})", R"({"error":7,"message":{"a":1},"data":{"enc":""}})"}) {
        Engine::Log::ClearHistory();
        EXPECT_EQ(Call(WebResponse::Reply(200, body)), std::nullopt) << body;
        // Must stop the test when nothing was logged, because back() on an empty vector is
        // undefined.
        ASSERT_FALSE(ErrorLines().empty()) << body;
        EXPECT_EQ(ErrorLines().back(), Utils::UtilsHttpClient::kUnreadableReplyText) << body;
    }
}

TEST_F(HttpApiTest, WithoutATokenNothingIsSentAndTheLoginSceneOpens) {
    auto task = HttpApi::RequestWithToken("/api/v1/game/player_info", Json{{"a", 1}}, nullptr);

    // The loop has not run yet, so the call must finish at once instead of waiting for a reply.
    // Nothing was queued to answer it either.
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(task.Result(), std::nullopt);
    EXPECT_TRUE(web.Requests().empty());
    loop().RunFrame();
    EXPECT_EQ(scenes.CurrentScene().Name(), "LoginScene");
}

TEST_F(HttpApiTest, TheTokenFollowsTheEndpointsOwnMembers) {
    UtilsPlayerPrefs::SetString("token", "tk-1");
    web.Push(EncryptedReply(Json::object()));

    auto task = HttpApi::RequestWithToken("/api/v1/game/buy_equipment", Json{{"equipment_id", 4}}, nullptr);
    EXPECT_TRUE(Await(task).has_value());

    const auto plain = PlainParameters(web.Requests().at(0));
    // Collected by walking the object, which keeps insertion order, so the list shows the order in
    // which members were added.
    std::vector<std::string> names;
    for (const auto& [name, value] : plain.items()) {
        names.push_back(name);
    }
    // ElementsAre checks order and completeness: the endpoint's own member, then the token, then
    // the common members. Adding a common member to requests means adding it here too.
    EXPECT_THAT(names,
                ElementsAre("equipment_id", "token", "ts", "platform", "version", "deviceID", "lang", "request_id"));
    EXPECT_EQ(plain["token"], "tk-1");
}

TEST_F(HttpApiTest, TheConfigurationIsStoredOnlyWhenItIsAnObject) {
    // "replies" says whether the caller gets a result, "stored" whether the configuration can be
    // read afterwards. They differ for an array or an absent "config": the call succeeds but
    // nothing is kept.
    struct Case {
        const char* name;
        WebResponse response;
        bool replies;
        bool stored;
    };
    const std::vector<Case> cases = {
        {"object", EncryptedReply({{"config", {{"share_uri", "https://torvane.test/i/"}}}}), true, true},
        {"array", EncryptedReply({{"config", Json::array({1})}}), true, false},
        {"absent", EncryptedReply(Json::object()), true, false},
        {"refused", EncryptedReply(Json::object(), 5, "maintenance"), false, false},
    };
    for (const auto& [name, response, replies, stored] : cases) {
        // Puts an old value in place before each case. Where nothing new is stored, reading it
        // must throw, so the old configuration does not survive, not even when the request is
        // refused.
        DataManager::Instance().SetAppConfig(Json{{"share_uri", "stale"}});
        web.Push(response);
        auto task = HttpApi::GetConfig(nullptr);
        EXPECT_EQ(Await(task).has_value(), replies) << name;
        if (stored) {
            EXPECT_EQ(DataManager::Instance().GetAppConfig("share_uri"), "https://torvane.test/i/") << name;
        } else {
            EXPECT_THROW(DataManager::Instance().GetAppConfig("share_uri"), std::runtime_error) << name;
        }
    }
    // An exact match on origin and path, so nothing may be appended to the address.
    EXPECT_EQ(web.Requests().at(0).url, settings.GetString("prod_origin") + "/api/v1/config/app_config");
    // No token is stored in this test, yet the calls above got their replies: the configuration
    // can be fetched before login.
    EXPECT_FALSE(PlainParameters(web.Requests().at(0)).contains("token"));
}

}  // namespace
}  // namespace Torvane::Data
