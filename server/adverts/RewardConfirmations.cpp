/*
 * Checks a reward delivered by the ad network and records it as a confirmed impression. Receive
 * tests the signature and the time first, which needs no database, and then looks up the user and
 * the impression in a write transaction. Each refusal returns before anything has been written.
 */
#include "server/adverts/RewardConfirmations.h"

#include "server/Crypto.h"
#include "server/adverts/AdImpressions.h"
#include "server/store/Database.h"
#include "server/store/Transaction.h"

namespace Torvane::DevServer {

RewardConfirmations::RewardConfirmations(Database& database, std::string networkPublicKey,
                                         std::int64_t confirmWithinSeconds)
    : _database(database),
      _networkPublicKey(std::move(networkPublicKey)),
      _confirmWithinSeconds(confirmWithinSeconds) {}

std::optional<std::string> RewardConfirmations::Receive(const AdReward& reward, std::int64_t now) {
    if (!Crypto::Ed25519Verify(_networkPublicKey, reward.SignedText(), reward.signature)) {
        return "the signature is not the ad network's";
    }
    // Both ends count: with 300 s allowed and now at 1000, times from 700 to 1300 pass. A repeated
    // delivery is held to the same window.
    if (reward.rewardedAt < now - _confirmWithinSeconds || reward.rewardedAt > now + _confirmWithinSeconds) {
        return "the reward was not earned within " + std::to_string(_confirmWithinSeconds) + " s of now";
    }
    Transaction transaction(_database, Transaction::Kind::Write);
    if (!_database.SelectInt("SELECT 1 FROM users WHERE id = ?1", reward.userId)) {
        return "there is no user " + std::to_string(reward.userId);
    }
    AdImpressions impressions(_database);
    // An identical repeat adds no row and still succeeds, so the network can deliver again.
    if (const auto known = impressions.Find(reward.impressionId)) {
        if (known->userId != reward.userId || known->placementId != reward.placementId ||
            known->rewardedAt != reward.rewardedAt) {
            return "the impression " + reward.impressionId + " was confirmed otherwise before";
        }
    } else {
        impressions.Confirm({reward.impressionId, reward.userId, reward.placementId, reward.rewardedAt, {}}, now);
    }
    transaction.Commit();
    return std::nullopt;
}

}  // namespace Torvane::DevServer
