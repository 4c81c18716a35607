#pragma once

#include "server/GameBackend.h"
#include "server/http/Envelope.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Torvane::DevServer {

// The server's rules without TLS: a game backend on an empty store in a temporary directory,
// with a clock the test moves, called with enveloped requests as the client sends them.
class BackendTest : public ::testing::Test {
protected:
    using Json = nlohmann::ordered_json;

    static constexpr std::int64_t kStartMicros = 1'700'000'000'000'000;
    static constexpr const char* kClientId = "test-client.apps.local";
    static constexpr const char* kOrigin = "https://127.0.0.1:9";

    struct Reply {
        int error = 0;
        std::string message;
        Json data;
    };

    BackendTest();
    explicit BackendTest(const Json& settingsDocument);

    // The reply to a request carrying `parameters` and the client's envelope members.
    Reply Call(const std::string& path, Json parameters = Json::object(), const std::string& deviceId = "device");
    // The same with a login token, put where the client puts it: after the endpoint's members.
    Reply CallAs(const std::string& token, const std::string& path, Json parameters = Json::object());
    // A guest login's token; the test fails without one.
    std::string GuestToken(const std::string& deviceId = "device");
    std::int64_t UserIdOf(const std::string& token);
    // A step of the ad network: its HTTP status and reply.
    std::pair<int, Json> AdNetworkStep(const std::string& step, const Json& body);
    // A video the player watches to its end on the ad network, which then confirms the reward to
    // the game server; the impression's id. The clock moves on by the video's length.
    std::string WatchVideo(std::int64_t userId);
    // Unix seconds on the server's clock.
    std::int64_t Now() const { return _clockMicros / 1'000'000; }
    void Advance(double seconds) { _clockMicros += static_cast<std::int64_t>(seconds * 1e6); }
    // Opens and closes the backend again on the same data directory.
    void Restart();
    // The balances that differ from the sum of their movements, one line each ("user 2 ticket:
    // 40 held, 30 moved"), by the books check of docs/devserver.md run on the store.
    std::vector<std::string> UnbalancedBooks();

    Testing::TemporaryDirectory _directory;
    std::atomic<std::int64_t> _clockMicros{kStartMicros};
    Json _settings;
    bool _demoPlayers = false;
    std::optional<std::uint64_t> _drawSeed = 12345;
    Envelope _envelope{"Tv9kQ"};
    std::unique_ptr<GameBackend> _backend;
};

}  // namespace Torvane::DevServer
