#pragma once

#include "server/adverts/AdReward.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Torvane::DevServer {

class Database;

// The game server's side of the ad network's reward confirmations: it trusts a confirmation only
// when the network's public key verifies its signature, and records the impression for the
// player's claim (AdImpressions). The same confirmation again is harmless.
class RewardConfirmations {
public:
    // `networkPublicKey`: the ad network's raw Ed25519 public key.
    RewardConfirmations(Database& database, std::string networkPublicKey, std::int64_t confirmWithinSeconds);

    // Nothing when recorded; otherwise why it was refused.
    std::optional<std::string> Receive(const AdReward& reward, std::int64_t now);

private:
    Database& _database;
    std::string _networkPublicKey;
    std::int64_t _confirmWithinSeconds;
};

}  // namespace Torvane::DevServer
