#pragma once

#include "server/economy/TeamRules.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Torvane::DevServer {

class Database;
class Rows;

// The inviters' teams in the store: an invited friend is a member of the inviter's team, and
// each join and each deposit of a friend leaves a commission record for the inviter to claim.
// Used inside a transaction.
class Teams {
public:
    enum class Kind { Join, Deposit };

    struct Commission {
        std::int64_t id = 0;
        std::int64_t userId = 0;  // the inviter
        std::int64_t friendId = 0;
        Kind kind = Kind::Join;
        TeamRules::RewardType rewardType = TeamRules::RewardType::Diamonds;
        std::int64_t amount = 0;
        std::int64_t createdAt = 0;
        std::optional<std::int64_t> receivedAt;
    };

    struct Summary {
        std::int64_t members = 0;
        std::int64_t diamonds = 0;  // every diamond the team's records brought when claimed
    };

    struct RankEntry {
        std::int64_t userId = 0;
        std::int64_t diamonds = 0;
        std::int64_t members = 0;
    };

    Teams(Database& database, const TeamRules& rules) : _database(database), _rules(rules) {}

    // The join record of a friend whose invitation was just recorded; nothing for a friend
    // nobody invited.
    void RecordJoin(std::int64_t friendId, std::int64_t now);
    // The wallet's seam: the commission of the inviter of `friendId` on the deposit `depositId`,
    // which credited `wholeUsdt`; nothing for a friend nobody invited, or a deposit recorded
    // before.
    void RecordDeposit(std::int64_t friendId, std::string_view depositId, std::int64_t wholeUsdt, std::int64_t now);

    // Any inviter's record; nothing for an unknown id.
    std::optional<Commission> Find(std::int64_t id) const;
    // The inviter's records, newest first, older than `beforeId` (0: from the newest).
    std::vector<Commission> Records(std::int64_t userId, std::int64_t beforeId, int size) const;
    // An unclaimed record whose time to be claimed has run out.
    bool IsInvalid(const Commission& record, std::int64_t now) const;
    // Join rewards claimed in the UTC day of `now`.
    int JoinClaimsOnDay(std::int64_t userId, std::int64_t now) const;
    // Whether a record waits that a claim now would credit: what the invite-reward notice tells.
    bool HasClaimable(std::int64_t userId, std::int64_t now) const;
    void MarkReceived(std::int64_t id, std::int64_t now);

    Summary SummaryOf(std::int64_t userId) const;
    // Inviters by the diamonds their records brought, most first, ties by user id.
    std::vector<RankEntry> Rank(int size) const;

private:
    static Commission CommissionOf(const Rows& rows);

    Database& _database;
    const TeamRules& _rules;
};

}  // namespace Torvane::DevServer
