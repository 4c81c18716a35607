/*
 * Tests delivery order and time-outs of web requests with a scripted client instead of a network.
 * A test queues replies or silence first, each send takes the next script entry, and results
 * appear as the loop runs on. In-flight counts show that finished and abandoned requests are let
 * go.
 */
#include "engine/net/FakeWebClient.h"
#include "tests/support/EngineTest.h"

#include <optional>

namespace Torvane::Engine {
namespace {

using Testing::EngineTest;

class WebClientTest : public EngineTest {
protected:
    WebRequest RequestWithTimeout(double seconds) {
        auto request = WebRequest::Post("https://game.test/api/v1/x", "{}", "application/json");
        request.timeoutSeconds = seconds;
        return request;
    }

    FakeWebClient client;
};

TEST_F(WebClientTest, ScriptedRepliesArriveInOrderAfterTheirDelaysAndNeverWithinTheSendingCall) {
    client.Push(WebResponse::Reply(200, "first"), 0.5);
    client.Push(WebResponse::Reply(503, "second"));
    auto first = client.Send(RequestWithTimeout(10));
    auto second = client.Send(RequestWithTimeout(10));
    EXPECT_FALSE(second.IsDone());

    // One frame delivers the undelayed 503 to the second request while the first still waits for
    // its 0.5 s. Scripts are paired with sends in order, but arrival follows the delays.
    loop().RunFrame();
    ASSERT_TRUE(second.IsDone());
    EXPECT_EQ(second.Result().status, 503);
    EXPECT_FALSE(first.IsDone());
    RunSeconds(0.5);

    ASSERT_TRUE(first.IsDone());
    EXPECT_EQ(first.Result().body, "first");
    ASSERT_EQ(client.Requests().size(), 2u);
    EXPECT_EQ(client.Requests()[0].headers.at(0),
              (std::pair<std::string, std::string>{"Content-Type", "application/json"}));
    EXPECT_EQ(client.InFlightCount(), 0u);
}

TEST_F(WebClientTest, ASilentServerIsAbandonedAtTheTimeOutOnTheEngineClockEvenWhileTheGameIsPaused) {
    client.PushSilence();
    // Scale 0 halts game time, so the time-out below can fire only if it counts unscaled time.
    loop().GetTime().SetTimeScale(0);
    auto response = client.Send(RequestWithTimeout(10));

    RunSeconds(9.9);
    EXPECT_FALSE(response.IsDone());
    RunSeconds(0.1);

    ASSERT_TRUE(response.IsDone());
    EXPECT_FALSE(response.Result().HasReply());
    EXPECT_EQ(response.Result().error, "Request timed out after 10 s");
    EXPECT_EQ(client.InFlightCount(), 0u);
}

TEST_F(WebClientTest, AReplyLaterThanTheTimeOutIsDropped) {
    // Due at 2 s against a limit of 1 s. Running on to 3 s shows that the late reply does not
    // replace the failure.
    client.Push(WebResponse::Reply(200, "late"), 2.0);
    auto response = client.Send(RequestWithTimeout(1));

    RunSeconds(3.0);

    ASSERT_TRUE(response.IsDone());
    EXPECT_FALSE(response.Result().HasReply());
}

}  // namespace
}  // namespace Torvane::Engine
