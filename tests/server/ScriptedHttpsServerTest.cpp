/*
 * Checks that ScriptedHttpsServer plays its prepared answers in order and records the requests it
 * got. Four equal posts meet three scripted steps: a hang-up, a plain 503 and an encrypted
 * envelope.
 */
#include "tests/support/server/ScriptedHttpsServer.h"

#include "server/http/Envelope.h"
#include "tests/server/HttpsTestClient.h"

#include <gtest/gtest.h>

namespace Torvane::Testing {
namespace {

using Json = nlohmann::ordered_json;

TEST(ScriptedHttpsServerTest, AnswersInScriptOrderAndRecordsWhatArrived) {
    ScriptedHttpsServer server("Tv9kQ");
    const DevServer::Envelope envelope("Tv9kQ");
    server.HangUp();
    server.Reply(503, "busy");
    server.ReplyEnvelope({{"config", {{"share_uri", "x"}}}});
    HttpsTestClient client(server.CaFile());
    const std::string url = server.Origin() + "/api/v1/config/app_config";
    const std::string body = Json{{"enc", envelope.Encrypt(R"({"ts": 1})")}}.dump();

    const auto hungUp = client.Post(url, body);
    const auto busy = client.Post(url, body);
    const auto answered = client.Post(url, body);
    // The script is used up by now, so this request gets status 500.
    const auto beyond = client.Post(url, body);

    EXPECT_EQ(busy.status, 503);
    EXPECT_EQ(busy.body, "busy");
    EXPECT_EQ(hungUp.code, CURLE_GOT_NOTHING);
    const auto reply = Json::parse(answered.body);
    EXPECT_EQ(reply["error"], 0);
    EXPECT_EQ(envelope.Decrypt(reply["data"]["enc"].get<std::string>()), R"({"config":{"share_uri":"x"}})");
    EXPECT_EQ(beyond.status, 500);
    // The request that was hung up on and the one beyond the script are recorded as well.
    ASSERT_EQ(server.Requests().size(), 4u);
    EXPECT_EQ(server.Requests()[0].target, "/api/v1/config/app_config");
    // Index 2 is the third request; its parameters come back decrypted.
    EXPECT_EQ(server.Parameters(2), Json({{"ts", 1}}));
}

}  // namespace
}  // namespace Torvane::Testing
