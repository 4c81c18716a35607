#pragma once

#include <cstdint>
#include <string>

namespace Torvane::DevServer {

// The ad network's word that a player watched a video to its end, as the network hands it to
// the game server: the four values and the network's Ed25519 signature of SignedText().
struct AdReward {
    std::string impressionId;
    std::string placementId;
    std::int64_t userId = 0;
    std::int64_t rewardedAt = 0;  // Unix seconds
    std::string signature;        // 64 bytes

    // The four values joined by line feeds.
    std::string SignedText() const {
        return impressionId + "\n" + placementId + "\n" + std::to_string(userId) + "\n" + std::to_string(rewardedAt);
    }
};

}  // namespace Torvane::DevServer
