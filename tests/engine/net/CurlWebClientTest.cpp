/*
 * Drives the curl-backed web client over real sockets against a loopback server that runs on
 * threads of its own. The tests send requests through Exchange, which runs the engine loop until a
 * reply or a failure arrives, then compare the response with what the server recorded. A 404 still
 * counts as a reply, whereas a transport failure carries an error text and status 0.
 */
#include "engine/net/CurlWebClient.h"
#include "tests/engine/net/LoopbackHttpServer.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TemporaryDirectory.h"

#include <gmock/gmock.h>

#include <fstream>

namespace Torvane::Engine {
namespace {

using ::testing::Contains;
using Testing::EngineTest;
using ::testing::HasSubstr;
using Testing::LoopbackHttpServer;

class CurlWebClientTest : public EngineTest {
protected:
    // Runs the loop until the exchange ends; a virtual clock keeps pace with real time meanwhile.
    WebResponse Exchange(WebRequest request) {
        auto response = client.Send(std::move(request));
        // The 15 s limit turns an exchange that never ends into a failed expectation instead of a
        // hanging test run.
        EXPECT_TRUE(loop().RunUntil([&] { return response.IsDone(); }, 15.0));
        return response.Result();
    }

    // The base part of a fixture is constructed first and destroyed last, so loop() can already be
    // used in this initialiser.
    CurlWebClient client{loop()};
};

TEST_F(CurlWebClientTest, PostsHeadersAndBodyAndReusesTheConnectionForTheNextRequest) {
    LoopbackHttpServer server([](const LoopbackHttpServer::Request& request) {
        // Answers with the size of the received body: {"x": 1} has 8 characters and {} has 2,
        // which the checks below use to show that both bodies arrived whole.
        return LoopbackHttpServer::Reply{200, "{\"echo\":" + std::to_string(request.body.size()) + "}"};
    });

    const auto first = Exchange(WebRequest::Post(server.Origin() + "/api/v1/a", "{\"x\": 1}", "application/json"));
    const auto second = Exchange(WebRequest::Post(server.Origin() + "/api/v1/b", "{}", "application/json"));

    EXPECT_TRUE(first.HasReply()) << first.error;
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(first.body, "{\"echo\":8}");
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/api/v1/a");
    EXPECT_EQ(requests[0].body, "{\"x\": 1}");
    EXPECT_THAT(requests[0].headerLines, Contains("Content-Type: application/json"));
    EXPECT_EQ(second.body, "{\"echo\":2}");
    EXPECT_EQ(requests[1].connection, 1) << "the second request opened a new connection";
}

TEST_F(CurlWebClientTest, ErrorStatusesArriveAsRepliesAndGetDownloadsBytes) {
    LoopbackHttpServer server([](const LoopbackHttpServer::Request& request) {
        if (request.target == "/missing") {
            return LoopbackHttpServer::Reply{404, "no such thing"};
        }
        // The explicit length of 6 keeps the zero byte and the byte after it. Built from the bare
        // literal, the string would end after 4 bytes.
        return LoopbackHttpServer::Reply{200, std::string("\x89PNG\0\x01", 6)};
    });

    const auto missing = Exchange(WebRequest::Get(server.Origin() + "/missing"));
    const auto picture = Exchange(WebRequest::Get(server.Origin() + "/picture.png"));

    EXPECT_TRUE(missing.HasReply());
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.body, "no such thing");
    EXPECT_EQ(server.Requests().at(1).method, "GET");
    EXPECT_EQ(picture.body, std::string("\x89PNG\0\x01", 6));
}

TEST_F(CurlWebClientTest, AStalledServerIsAbandonedAtTheTimeOut) {
    // The nullopt converts to an empty optional<Reply>, so the server sends nothing and keeps the
    // socket open. That leaves the time-out to end the exchange.
    LoopbackHttpServer server([](const LoopbackHttpServer::Request&) { return std::nullopt; });
    auto request = WebRequest::Post(server.Origin() + "/api/v1/stall", "{}", "application/json");
    request.timeoutSeconds = 0.25;

    const double start = loop().GetTime().RealTime();
    const auto response = Exchange(request);

    EXPECT_EQ(response.error, "Request timed out after 0.25 s");
    // The tolerance is one frame of 1/60 s, as the loop moves on in frames, plus a little for
    // rounding.
    EXPECT_NEAR(loop().GetTime().RealTime() - start, 0.25, 1.0 / 60 + 1e-9);
    EXPECT_FALSE(client.IsBusy());
}

TEST_F(CurlWebClientTest, TransportFailuresCarryTheirReasonAndNoStatus) {
    Testing::TemporaryDirectory directory;
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the client opens the file.
    std::ofstream(directory / "not-a-ca.pem") << "hello";
    LoopbackHttpServer server([](const LoopbackHttpServer::Request&) {
        return LoopbackHttpServer::Reply{200, std::string(2048, 'x')};
    });
    const std::string closedPort = "http://127.0.0.1:1/api/v1/x";
    auto withBadCa = WebRequest::Get("https://127.0.0.1:1/");
    withBadCa.extraCaFile = (directory / "not-a-ca.pem").string();
    auto tooLarge = WebRequest::Get(server.Origin() + "/big");
    tooLarge.maximumReplyBytes = 1024;

    // The first and third requests both go to port 1, yet the third must name its CA file as the
    // reason, not the failed connection. The last one gets 2048 bytes against a limit of 1024.
    const std::pair<WebRequest, std::string> cases[] = {
        {WebRequest::Get(closedPort), "Couldn't connect to server"},
        {WebRequest::Get("file:///etc/passwd"), "Unsupported protocol"},
        {withBadCa, "holds no PEM certificate"},
        {tooLarge, "the reply is larger than 1024 bytes"},
    };
    for (const auto& [request, reason] : cases) {
        const auto response = Exchange(request);
        EXPECT_FALSE(response.HasReply()) << request.url;
        EXPECT_EQ(response.status, 0);
        EXPECT_THAT(response.error, HasSubstr(reason)) << request.url;
    }
}

}  // namespace
}  // namespace Torvane::Engine
