/*
 * Runs the client's real HTTP transport against a scripted HTTPS server that drops connections,
 * answers with errors or sends broken bodies. Each test queues the server's answers first, then
 * makes requests, and the answers are used up in the order they were queued. The checks cover the
 * object the caller gets back, the requests that reached the server and the lines in the log.
 * Together they fix which failures are tried again, what the player is told and what only the log
 * says.
 */
#include "engine/core/Log.h"
#include "src/data/DataManager.h"
#include "src/data/HttpApi.h"
#include "src/init/AppStarter.h"
#include "src/utils/UtilsHttpClient.h"
#include "tests/server/TlsClientTest.h"
#include "tests/support/DeepJson.h"
#include "tests/support/server/ScriptedHttpsServer.h"

#include <gmock/gmock.h>

namespace Torvane::Testing {
namespace {

using ::testing::HasSubstr;
using Testing::NestedArrays;
using ::testing::Not;
using Utils::UtilsHttpClient;

// The client's transport against a real HTTPS server that misbehaves on cue.
class TransportFaultTest : public TlsClientTest {
protected:
    // The server member is built before this body runs, so its origin and CA file are ready.
    // UseBuild leaves both settings alone, so tests may switch builds later.
    TransportFaultTest() { UseServer(server.Origin(), server.CaFile()); }

    // A failed request comes back as an object with an error and a message, so the tests compare
    // results and catch nothing.
    Json Request(Json data = nullptr) {
        auto task = UtilsHttpClient::DoRequest("/api/v1/game/player_info", std::move(data));
        return Await(task);
    }

    ScriptedHttpsServer server;
};

TEST_F(TransportFaultTest, WithNothingListeningTheConfigurationLoadBacksOffWhileEveryFrameRuns) {
    // The client's settings still hold the stopped server's origin, so each attempt meets a closed
    // port.
    server.Stop();
    std::vector<double> attemptTimes;
    const int sink = Engine::Log::AddSink([&](const Engine::LogLine& line) {
        // The attempts are timed by their log line, so changing the wording of that message breaks
        // this test.
        if (line.text.starts_with("AppStarter.LoadAppConfig: attempt")) {
            attemptTimes.push_back(loop().GetTime().RealTime());
        }
    });
    int updates = 0;
    const auto hook = loop().AddHook(Engine::FrameStage::Update, [&] { ++updates; });

    Init::AppStarter::LoadAppConfig();
    RunSeconds(60);
    // The sink writes to a local vector and must be gone before the test returns.
    Engine::Log::RemoveSink(sink);

    // 60 seconds at 60 frames each make 3600 updates, so no frame was lost to waiting for the
    // network.
    EXPECT_EQ(updates, 3600) << "the game kept running";
    ASSERT_GE(attemptTimes.size(), 5u);
    // Comparing two pauses takes three attempts, hence the start at 2. Attempts at 0, 1 and 3
    // seconds would pass, since 3 - 1 is more than 1 - 0.
    for (std::size_t i = 2; i < attemptTimes.size(); ++i) {
        EXPECT_GT(attemptTimes[i] - attemptTimes[i - 1], attemptTimes[i - 1] - attemptTimes[i - 2]) << "pause " << i;
    }
    EXPECT_TRUE(LogContains("UtilsHttpClient.DoRequest Error"));
    EXPECT_THROW(Data::DataManager::Instance().GetAppConfig("share_uri"), std::runtime_error);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(TransportFaultTest, ADroppedConnectionIsTriedAgainWithTheSameRequestIdAndTheNextAnswerIsUsed) {
    server.HangUp();
    server.ReplyEnvelope({{"coins", 3}});
    server.ReplyEnvelope({{"coins", 4}});

    // This one call uses up both the hang-up and the first envelope; the second call gets the
    // answer with 4 coins.
    const Json result = Request();
    Request();

    EXPECT_EQ(result["data"], (Json{{"coins", 3}}));
    ASSERT_EQ(server.Requests().size(), 3u);
    EXPECT_EQ(server.Parameters(1)["request_id"], server.Parameters(0)["request_id"]);
    EXPECT_NE(server.Parameters(2)["request_id"], server.Parameters(0)["request_id"]) << "a new call, a new id";
}

TEST_F(TransportFaultTest, BrokenRepliesBecomeFailureObjectsInTheirBuild) {
    const Json plain = {{"error", 0}, {"message", ""}, {"data", {{"coins", 1}}}};
    struct Case {
        const char* name;
        bool debug;
        std::function<void()> script;
        Json expected;  // a string: a part of the failure's detail in the log
    };
    // The same unencrypted reply is a "Body Error" in the release build and accepted as it stands
    // in development. A refusal by the server keeps its own code and message.
    const std::vector<Case> cases = {
        {"not found", false, [&] { server.Reply(404, "no such endpoint"); },
         Json{{"error", -1}, {"message", "Http Client Response: 404\nno such endpoint"}}},
        {"plain data, release", false, [&] { server.Reply(200, plain.dump()); },
         Json{{"error", -1}, {"message", "Body Error"}}},
        {"plain data, development", true, [&] { server.Reply(200, plain.dump()); }, plain},
        {"bad Base64", false, [&] { server.Reply(200, R"({"error":0,"data":{"enc":"@@@@"}})"); }, "invalid Base64"},
        {"decrypted array", false,
         [&] {
             server.ReplyEnvelope(Json::array({1, 2}));
         },
         "not a JSON object"},
        {"nested 55,000 deep", true, [&] { server.Reply(200, NestedArrays()); }, "nests deeper than 64"},
        {"server refusal", false, [&] { server.ReplyEnvelope(Json::object(), 1003, "equipment_id is missing"); },
         Json{{"error", 1003}, {"message", "equipment_id is missing"}, {"data", Json::object()}}},
    };
    for (const auto& [name, debug, script, expected] : cases) {
        UseBuild(debug);
        script();
        const Json result = Request();
        if (expected.is_string()) {
            // The player gets one fixed text for any unreadable reply; the cause goes to the log
            // alone.
            EXPECT_EQ(result, (Json{{"error", -1}, {"message", UtilsHttpClient::kUnreadableReplyText}})) << name;
            EXPECT_TRUE(LogContains(expected.get<std::string>())) << name << ": the detail is in the log";
        } else {
            EXPECT_EQ(result, expected) << name;
        }
    }
    // One request per case, so neither a 404 nor an unreadable body is repeated, unlike the 503
    // tested below.
    EXPECT_EQ(server.Requests().size(), cases.size()) << "none of these is tried again";
}

TEST_F(TransportFaultTest, WithoutAServerThePlayerIsToldInTheirWordsAndTheLogSaysWhy) {
    server.Stop();
    EXPECT_EQ(Request(), (Json{{"error", -1}, {"message", UtilsHttpClient::kNoConnectionText}}));
    EXPECT_TRUE(LogContains("error: Couldn't connect to server"));

    UseBuild(true);
    // Without an origin the request fails before any connection is tried. The player reads the
    // same text as above, and only the log tells the two causes apart.
    settings.Set("dev_origin", "");
    EXPECT_EQ(Request(), (Json{{"error", -1}, {"message", UtilsHttpClient::kNoConnectionText}}));
    EXPECT_TRUE(LogContains("error: no server origin is set for /api/v1/game/player_info"));
}

TEST_F(TransportFaultTest, TheServersTroubleIsTriedFourTimesInAll) {
    // Exactly as many replies as attempts: the first try and three more. The caller then gets the
    // last failure as its message.
    for (int i = 0; i < 4; ++i) {
        server.Reply(503, "busy");
    }

    const Json result = Request();

    EXPECT_EQ(result["message"], "Http Client Response: 503\nbusy");
    EXPECT_EQ(server.Requests().size(), 4u);
}

TEST_F(TransportFaultTest, LoggedLinesNeverShowTheTokenWhateverTheReply) {
    UseBuild(true);
    const std::string secret = "tk-SECRET-7f3c";
    // The three calls below use up six replies: the first takes this envelope, the second all four
    // 500s through its retries, and the third the broken body.
    server.ReplyEnvelope({{"token", secret}, {"coins", 3}});
    for (int i = 0; i < 4; ++i) {
        server.Reply(500, Json{{"echo", {{"token", secret}}}}.dump());
    }
    // Broken inside the token's value, where a parser's message would quote it.
    server.Reply(200, R"({"error":0,"data":{"token":")" + secret + "\x01" + R"("}})");

    for (int i = 0; i < 3; ++i) {
        // The token is also sent in the request, so the lines logged for outgoing data are covered
        // too.
        auto call = Data::HttpApi::Request("/api/v1/login/anonymous", Json{{"token", secret}}, nullptr);
        Await(call);
    }

    const auto lines = LogLines();
    // Makes sure there is something to search, since the loop below would pass on an empty log.
    EXPECT_GE(lines.size(), 10u);
    for (const auto& line : lines) {
        // Looks for the middle of the token only, so a line that shows it cut short at either end
        // is caught as well.
        EXPECT_THAT(line, Not(HasSubstr("SECRET"))) << line;
    }
}

}  // namespace
}  // namespace Torvane::Testing
