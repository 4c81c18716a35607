#pragma once

#include "server/http/HttpsServer.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Torvane::DevServer {

class GameBackend;

// The whole development game server as one object: its certificates, settings, store and
// endpoints behind HTTPS on 127.0.0.1. It takes every value it needs as an option and creates no
// engine singleton, so the client can run it inside its own process.
class DevServer {
public:
    struct Options {
        std::uint16_t port = 0;               // 0: a free one
        std::filesystem::path dataDirectory;  // certificates, keys and the store live here
        std::string requestKey;               // the envelope's key text, as the client's "request_key" setting
        std::filesystem::path settingsFile;   // the server's own settings (assets/devserver/settings.json)
        // Unix microseconds: the embedding program's clock, which may be virtual. Called on the
        // server's thread, so it must be safe from any thread (Engine::Clock::UnixMicros is).
        std::function<std::int64_t()> clock;
        ConnectionLimits limits{};
        // Threads for TLS and HTTP in front of the store's one thread.
        int ioThreads = 4;
        // The OAuth client whose ID tokens a federated login accepts, as the client's
        // "oauth_client_id" setting; empty: none.
        std::string oauthClientId{};
        // Starts with the demo players of the settings file beside any others; false: as it is.
        bool demoPlayers = false;
        // Repeatable luck boxes and deposit addresses, for tests and repeatable headless runs (the screen
        // gallery) only.
        std::optional<std::uint64_t> drawSeed{};
    };

    explicit DevServer(Options options);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Makes or reuses the certificates, the identity key and the store, reads the settings and
    // listens. Throws std::runtime_error (ServerSettingsError, StoreError) saying what is wrong,
    // and std::logic_error when already running.
    void Start();
    // Graceful; a stopped server can be started again.
    void Stop();
    bool IsRunning() const { return _https != nullptr; }

    // While running.
    std::uint16_t Port() const;
    // "https://127.0.0.1:PORT"
    std::string Origin() const;
    // The CA the clients must trust.
    const std::filesystem::path& CaFile() const;

private:
    void RequireRunning(const char* what) const;

    Options _options;
    std::filesystem::path _caFile;
    std::unique_ptr<GameBackend> _backend;
    std::unique_ptr<HttpsServer> _https;
};

}  // namespace Torvane::DevServer
