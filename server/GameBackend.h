#pragma once

#include "server/ServerSettings.h"
#include "server/http/HttpHandler.h"
#include "server/http/Router.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Torvane::DevServer {

// Everything behind the HTTPS listener: the store in the data directory, the game API on its
// router, and the services the dev server plays beside it (the local identity provider, the ad
// network of rewarded videos). Requests are answered on the store's own thread, in groups that
// commit once (StoreThread): a reply goes out only once what its request changed is durable.
class GameBackend {
public:
    struct Options {
        std::filesystem::path dataDirectory;
        std::string requestKey;
        std::function<std::int64_t()> clock;  // Unix microseconds
        std::string oauthClientId{};
        bool demoPlayers = false;  // seed the demo players of the settings
        // Makes the luck boxes and the deposit addresses repeatable, for tests and repeatable headless runs
        // only; without it they draw from the cryptographic generator.
        std::optional<std::uint64_t> drawSeed{};
    };

    // Opens (or makes) the store and the identity key in the data directory. Throws
    // std::runtime_error (StoreError among them) saying what is wrong.
    GameBackend(Options options, ServerSettings settings);
    ~GameBackend();
    GameBackend(const GameBackend&) = delete;
    GameBackend& operator=(const GameBackend&) = delete;

    // From any thread; `respond` is called on the store's thread after the request's group has
    // committed, with a 500 reply when it could not be.
    void Handle(HttpRequest request, Respond respond);
    // The same, waiting for the reply.
    HttpReply Handle(const HttpRequest& request);

    // "https://127.0.0.1:PORT", once the server listens: the records' links to the server's own
    // pictures start with it.
    void SetOrigin(std::string origin);

    // The game API under "/api/v1/", for routes of its own.
    Router& GameApi();

private:
    struct Parts;
    std::unique_ptr<Parts> _parts;
};

}  // namespace Torvane::DevServer
