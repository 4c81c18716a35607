#pragma once

#include "server/http/HttpHandler.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Torvane::DevServer {

class Database;

// The ad network's side of rewarded videos, as the dev server plays it: the network confirms to
// the game server that a player earned a video's reward, signing the confirmation with the
// secret both share, before the client may claim it. Plain JSON (docs/devserver.md):
//   POST /adnetwork/rewards   {"impression_id", "placement_id", "user_id", "rewarded_at", "signature"}
// The signature is the hex HMAC-SHA256, keyed with the secret, of the four values joined by
// line feeds. Each impression is recorded once; the same confirmation again is harmless.
class AdNetwork {
public:
    struct Reward {
        std::string impressionId;
        std::string placementId;
        std::int64_t userId = 0;
        std::int64_t rewardedAt = 0;  // Unix seconds
    };

    static constexpr std::string_view kPath = "/adnetwork/rewards";

    // `secret` empty: every confirmation is refused.
    AdNetwork(Database& database, std::string secret, std::int64_t confirmWithinSeconds);

    static std::string Signature(std::string_view secret, const Reward& reward);

    // Nothing for a request to another path.
    std::optional<HttpReply> Handle(const HttpRequest& request, std::int64_t now);

private:
    HttpReply Confirm(const HttpRequest& request, std::int64_t now);

    Database& _database;
    std::string _secret;
    std::int64_t _confirmWithinSeconds;
};

}  // namespace Torvane::DevServer
