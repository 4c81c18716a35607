#pragma once

#include "engine/core/Task.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Torvane::Platform {

// The ad network's word to the game server that a player earned a video's reward, which the
// local rewarded-video SDK says in the network's place: a plain JSON post to the dev server's
// /adnetwork/rewards at the `dev_origin`, signed with the `ad_network_secret` setting, so that
// the client's claim of the reward finds the impression confirmed. Main thread.
class AdNetworkConfirmation {
public:
    static constexpr std::string_view kPath = "/adnetwork/rewards";
    static constexpr double kTimeoutSeconds = 15;

    struct Reward {
        std::string impressionId;
        std::string placementId;
        std::int64_t userId = 0;
        std::int64_t rewardedAt = 0;  // Unix seconds
    };

    AdNetworkConfirmation() = delete;

    // The hex HMAC-SHA256, keyed with `secret`, of the four values joined by line feeds.
    static std::string Signature(std::string_view secret, const Reward& reward);

    // Whether the server confirmed the reward; a refusal or a failed exchange is logged (never
    // the secret) and yields false.
    static Engine::Task<bool> Send(Reward reward);
};

}  // namespace Torvane::Platform
