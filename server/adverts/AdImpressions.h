#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Torvane::DevServer {

class Database;

// Rewarded-video impressions the ad network confirmed, and which exchange claimed each. Used
// inside a transaction.
class AdImpressions {
public:
    // The exchanges that claim impressions.
    static constexpr std::string_view kEnergyExchange = "exchange_energy";
    static constexpr std::string_view kDiamondExchange = "exchange_diamond";

    struct Impression {
        std::string id;
        std::int64_t userId = 0;
        std::string placementId;
        std::int64_t rewardedAt = 0;
        std::optional<std::string> claimedBy;  // the exchange that used it
    };

    explicit AdImpressions(Database& database) : _database(database) {}

    std::optional<Impression> Find(std::string_view impressionId) const;
    void Confirm(const Impression& impression, std::int64_t now);
    void Claim(std::string_view impressionId, std::string_view by, std::int64_t now);
    // How many impressions the player had `by` claim on the UTC day of `now`.
    int ClaimsOnDay(std::int64_t userId, std::string_view by, std::int64_t now) const;

private:
    Database& _database;
};

}  // namespace Torvane::DevServer
