#pragma once

#include "engine/core/Task.h"
#include "server/DevServer.h"
#include "src/data/HttpApi.h"
#include "src/model/PlayerAsset.h"
#include "tests/server/TlsClientTest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>

namespace Torvane::Testing {

// The client's own operations against a real dev server of its own over TLS: an empty server in
// the test's temporary directory, on the loop's clock. Logins, players and games start afresh in
// every test.
class DevServerClientTest : public TlsClientTest {
protected:
    DevServerClientTest();
    // The same on the shipped settings as `change` leaves them.
    explicit DevServerClientTest(const std::function<void(Json&)>& change);

    // The server's refusals, as LastErrorCode gives them: a parameter malformed, the game's rules,
    // no such thing (or another player's).
    static constexpr int kMalformed = 1003;
    static constexpr int kRefusedByTheRules = 1005;
    static constexpr int kNoSuchThing = 1007;
    // A day of the server's clock, to age it by.
    static constexpr std::int64_t kDaySeconds = 86400;

    // The operation's result, once the loop has run it to its end.
    template <class T>
    T Run(Engine::Task<T> task) {
        return Await(task);
    }
    // The same, for an operation that must succeed.
    Data::HttpApi::Json Expect(Engine::Task<Data::HttpApi::Reply> task) {
        auto reply = Run(std::move(task));
        EXPECT_TRUE(reply.has_value()) << "refused with " << LastErrorCode();
        return reply.value_or(Json::object());
    }
    // The signed-in player's assets as "player_info" gives them now.
    Model::PlayerAsset Assets();
    // A game that pays `coins`, settled `seconds` after its start on the server's clock; its log.
    std::int64_t PlayGame(std::int64_t coins, double seconds = 600);
    // The balances of the server's store that differ from the sum of their movements.
    std::vector<std::string> UnbalancedBooks();

    // Moves the server's clock ahead of the client's, as when a stored login has grown old.
    void AgeServer(double seconds);
    // The "error" the latest finished request got: why the server refused it.
    static int LastErrorCode();
    // The server's time now, Unix seconds.
    std::int64_t ServerUnixSeconds();
    // A plain JSON request to the server's own services beside the game API (the identity
    // provider, the ad network); the reply's JSON, after checking for a success status.
    Json PostJson(const std::string& path, const Json& body);

    // A new account of the server's identity provider; its subject.
    std::string NewAccount(const std::string& email, const std::string& name);
    // An ID token the identity provider signs for the account `subject`, as the sign-in service
    // gets one.
    std::string IdTokenFor(const std::string& subject);
    // Signs the account `subject` in through the client's federated login, after opening the
    // invitation `link` when one is given; the user's id.
    std::int32_t SignIn(const std::string& subject, const std::string& link = "");
    // The signed-in player's invitation link as the invite screen shares it: the shipped
    // "share_uri" and the invite code.
    std::string InviteLink();

    // The player `userId` watches a video of the ad network to its end, as the ad SDK has them do,
    // and the network confirms the reward to the game server; the impression's id.
    std::string ConfirmedImpression(std::int64_t userId);

    std::atomic<std::int64_t> serverClockShiftMicros{0};
    DevServer::DevServer server;
};

}  // namespace Torvane::Testing
