/*
 * Checks CurlWebClient when its system CA file does not exist. Two requests that carry the
 * server's own CA succeed, a third without it gets no reply, and the missing file is logged once
 * for all three.
 */
#include "engine/net/CurlWebClient.h"
#include "tests/support/EngineTest.h"
#include "tests/support/server/ScriptedHttpsServer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Torvane::Testing {
namespace {

// A minimal machine without the system's CA bundle: the client still reaches a server whose CA
// it was given, and says why it trusts nothing else.
class MissingSystemCaTest : public EngineTest {
protected:
    // Drives the loop until the response is done, for 15 seconds at most. The request is taken by
    // value, so a test can send the same one twice.
    Engine::WebResponse Exchange(Engine::WebRequest request) {
        auto response = client.Send(std::move(request));
        EXPECT_TRUE(loop().RunUntil([&] { return response.IsDone(); }, 15.0));
        return response.Result();
    }

    // Declared before the client, so it is destroyed after it.
    ScriptedHttpsServer server;
    Engine::CurlWebClient client{loop(), "/nonexistent/ca-certificates.crt"};
};

TEST_F(MissingSystemCaTest, TheGivenCaAloneIsTrustedWithAWarningOnce) {
    server.Reply(200, "first");
    server.Reply(200, "second");
    auto request = Engine::WebRequest::Get(server.Origin() + "/api/v1/x");
    request.extraCaFile = server.CaFile().string();

    const auto first = Exchange(request);
    const auto second = Exchange(request);
    const auto untrusted = Exchange(Engine::WebRequest::Get(server.Origin() + "/api/v1/x"));

    EXPECT_EQ(first.body, "first") << first.error;
    EXPECT_EQ(second.body, "second") << second.error;
    EXPECT_FALSE(untrusted.HasReply());
    const auto lines = LogLines();
    // Exactly one line: three exchanges must not repeat the warning.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find("/nonexistent/ca-certificates.crt is missing") != std::string::npos;
                            }),
              1);
}

}  // namespace
}  // namespace Torvane::Testing
