/*
 * Sends one JSON request to the dev server and runs the current loop until the reply is there or
 * 60 seconds of engine time have passed.
 */
#include "tests/support/server/DevServerJson.h"

#include "engine/core/Loop.h"
#include "engine/net/WebClient.h"
#include "server/DevServer.h"

#include <gtest/gtest.h>

namespace Torvane::Testing {

nlohmann::ordered_json PostDevServerJson(const DevServer::DevServer& server, const std::string& path,
                                         const nlohmann::ordered_json& body) {
    constexpr double kAnswerSeconds = 60;
    auto request = Engine::WebRequest::Post(server.Origin() + path, body.dump(), "application/json");
    request.extraCaFile = server.CaFile().string();
    auto exchange = Engine::WebClient::Current().Send(std::move(request));
    Engine::Loop::Current().RunUntil([&] { return exchange.IsDone(); }, kAnswerSeconds);
    const Engine::WebResponse response = exchange.Result();
    // EXPECT lets the function go on, so the caller still gets the body of a failed reply.
    EXPECT_TRUE(response.IsSuccessStatus())
        << path << ": " << response.status << " " << response.body << response.error;
    // With exceptions off, a body that is not JSON gives a discarded value instead of a throw.
    return nlohmann::ordered_json::parse(response.body, nullptr, false);
}

}  // namespace Torvane::Testing
