/*
 * Keeps confirmed ad impressions as rows of ad_impressions, together with the exchange that used
 * each one. Confirm inserts a row without a claimant, ignoring the claimedBy of its argument, and
 * Claim later stamps the exchange and time that ClaimsOnDay counts. Claim does not test the row's
 * state, so a caller has to check claimedBy through Find first, in the same transaction, or a
 * second claim overwrites the first.
 */
#include "server/adverts/AdImpressions.h"

#include "server/economy/UtcDay.h"
#include "server/store/Database.h"

namespace Torvane::DevServer {

std::optional<AdImpressions::Impression> AdImpressions::Find(std::string_view impressionId) const {
    auto rows = _database.Select(
        "SELECT user_id, placement_id, rewarded_at, claimed_by FROM ad_impressions WHERE impression_id = ?1",
        impressionId);
    if (!rows.Next()) {
        return std::nullopt;
    }
    Impression impression{std::string(impressionId), rows.Int(0), rows.Text(1), rows.Int(2), std::nullopt};
    // A null claimed_by means unclaimed and leaves claimedBy empty, not an empty string.
    if (!rows.IsNull(3)) {
        impression.claimedBy = rows.Text(3);
    }
    return impression;
}

void AdImpressions::Confirm(const Impression& impression, std::int64_t now) {
    _database.Execute(
        "INSERT INTO ad_impressions (impression_id, user_id, placement_id, rewarded_at, confirmed_at) "
        "VALUES (?1, ?2, ?3, ?4, ?5)",
        impression.id, impression.userId, impression.placementId, impression.rewardedAt, now);
}

void AdImpressions::Claim(std::string_view impressionId, std::string_view by, std::int64_t now) {
    _database.Execute("UPDATE ad_impressions SET claimed_by = ?2, claimed_at = ?3 WHERE impression_id = ?1",
                      impressionId, by, now);
}

int AdImpressions::ClaimsOnDay(std::int64_t userId, std::string_view by, std::int64_t now) const {
    const UtcDay day = UtcDay::Of(now);
    // The day is half open: a claim at day.Start() counts, one at day.End() belongs to the next
    // day.
    return static_cast<int>(
        _database
            .SelectInt(
                "SELECT count(*) FROM ad_impressions WHERE user_id = ?1 AND claimed_by = ?2 AND claimed_at >= ?3 "
                "AND claimed_at < ?4",
                userId, by, day.Start(), day.End())
            .value_or(0));
}

}  // namespace Torvane::DevServer
