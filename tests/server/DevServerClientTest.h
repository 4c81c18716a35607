#pragma once

#include "server/DevServer.h"
#include "tests/server/TlsClientTest.h"

#include <atomic>
#include <cstdint>

namespace Torvane::Testing {

// The client's own operations against a real dev server of its own over TLS: an empty server in
// the test's temporary directory, on the loop's clock. Logins, players and games start afresh in
// every test.
class DevServerClientTest : public TlsClientTest {
protected:
    DevServerClientTest();

    // Moves the server's clock ahead of the client's, as when a stored login has grown old.
    void AgeServer(double seconds);
    // The "error" the latest finished request got: why the server refused it.
    static int LastErrorCode();
    // The server's time now, Unix seconds.
    std::int64_t ServerUnixSeconds();
    // A plain JSON request to the server's own services beside the game API (the identity
    // provider, the ad network); the reply's JSON, after checking for a success status.
    Json PostJson(const std::string& path, const Json& body);

    std::atomic<std::int64_t> serverClockShiftMicros{0};
    DevServer::DevServer server;
};

}  // namespace Torvane::Testing
