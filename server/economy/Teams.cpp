/*
 * Keeps commission records in SQL, from their creation to their claim. A join or deposit inserts a
 * record for the inviter found in the invitations table, the queries list it or tell whether it
 * can still be claimed, and MarkReceived stamps it as claimed. That stamp, received_at, drives the
 * rest: daily join counts, expiry, summaries and the ranking all depend on it. The methods share
 * no state but the database and the rules.
 */
#include "server/economy/Teams.h"

#include "server/economy/UtcDay.h"
#include "server/store/Database.h"

#include <string>

namespace Torvane::DevServer {
namespace {

// CommissionOf reads these columns by position, so a change of their order must be made there too.
// The table name is part of the text, so callers append just their conditions.
constexpr std::string_view kColumns =
    "id, user_id, friend_id, kind, reward_type, amount, created_at, received_at FROM team_commissions";
constexpr int kDiamonds = static_cast<int>(TeamRules::RewardType::Diamonds);

std::string_view NameOf(Teams::Kind kind) { return kind == Teams::Kind::Join ? "join" : "deposit"; }

}  // namespace

void Teams::RecordJoin(std::int64_t friendId, std::int64_t now) {
    // Selecting from invitations finds the inviter and inserts no row when there is none, so the
    // invitation must be stored first. The friend's id as the cause allows one join record per
    // friend, and a repeated call changes nothing. Reward type and amount are copied into the
    // record, so later changes to the settings leave it as it is.
    _database.Execute(
        "INSERT INTO team_commissions (user_id, friend_id, kind, cause_id, reward_type, amount, created_at) "
        "SELECT inviter_id, invitee_id, 'join', CAST(invitee_id AS TEXT), ?2, ?3, ?4 FROM invitations "
        "WHERE invitee_id = ?1 ON CONFLICT (kind, cause_id) DO NOTHING",
        friendId, static_cast<int>(_rules.rewardType), _rules.rewardAmount, now);
}

void Teams::RecordDeposit(std::int64_t friendId, std::string_view depositId, std::int64_t wholeUsdt, std::int64_t now) {
    // At a rate of 50, a deposit of 3 whole USDT earns 150 diamonds. A rate of 0 or a deposit
    // under one whole USDT earns nothing and leaves no record.
    const std::int64_t diamonds = wholeUsdt * _rules.commissionRate;
    if (diamonds <= 0) {
        return;
    }
    // The deposit id is the cause here, so one friend can bring many commissions, but each deposit
    // just one.
    _database.Execute(
        "INSERT INTO team_commissions (user_id, friend_id, kind, cause_id, reward_type, amount, created_at) "
        "SELECT inviter_id, invitee_id, 'deposit', ?2, ?3, ?4, ?5 FROM invitations "
        "WHERE invitee_id = ?1 ON CONFLICT (kind, cause_id) DO NOTHING",
        friendId, depositId, kDiamonds, diamonds, now);
}

std::optional<Teams::Commission> Teams::Find(std::int64_t id) const {
    auto rows = _database.Select(std::string("SELECT ") + std::string(kColumns) + " WHERE id = ?1", id);
    if (!rows.Next()) {
        return std::nullopt;
    }
    return CommissionOf(rows);
}

std::vector<Teams::Commission> Teams::Records(std::int64_t userId, std::int64_t beforeId, int size) const {
    // Paging goes by id: a caller passes the last id it got as beforeId to fetch the next older
    // records. Records added meanwhile don't shift the pages, as they would with an offset.
    auto rows = _database.Select(std::string("SELECT ") + std::string(kColumns) +
                                     " WHERE user_id = ?1 AND (?2 = 0 OR id < ?2) ORDER BY id DESC LIMIT ?3",
                                 userId, beforeId, size);
    std::vector<Commission> records;
    while (rows.Next()) {
        records.push_back(CommissionOf(rows));
    }
    return records;
}

bool Teams::IsInvalid(const Commission& record, std::int64_t now) const {
    // The record expires at the exact second createdAt + claimWithinSeconds. HasClaimable states
    // the same limit in SQL, so the two must change together. A claimed record never becomes
    // invalid.
    return !record.receivedAt && now >= record.createdAt + _rules.claimWithinSeconds;
}

int Teams::JoinClaimsOnDay(std::int64_t userId, std::int64_t now) const {
    const UtcDay day = UtcDay::Of(now);
    // The day's end is excluded, so a claim at midnight counts for the new day alone. What counts
    // is the time of the claim, not of the join.
    return static_cast<int>(_database
                                .SelectInt("SELECT count(*) FROM team_commissions WHERE user_id = ?1 AND "
                                           "kind = 'join' AND received_at >= ?2 AND received_at < ?3",
                                           userId, day.Start(), day.End())
                                .value_or(0));
}

bool Teams::HasClaimable(std::int64_t userId, std::int64_t now) const {
    // The daily limit holds for joins alone. Once it is used up, ?3 is 0 and just deposit records
    // can match.
    const bool joinsLeft = JoinClaimsOnDay(userId, now) < _rules.dailyClaimLimit;
    return _database
        .SelectInt(
            "SELECT 1 FROM team_commissions WHERE user_id = ?1 AND received_at IS NULL AND created_at > ?2 "
            "AND (kind = 'deposit' OR ?3) LIMIT 1",
            userId, now - _rules.claimWithinSeconds, joinsLeft ? 1 : 0)
        .has_value();
}

void Teams::MarkReceived(std::int64_t id, std::int64_t now) {
    // Sets the time without a condition, so a second call would overwrite the first claim's time.
    // Callers check receivedAt and IsInvalid beforehand.
    _database.Execute("UPDATE team_commissions SET received_at = ?2 WHERE id = ?1", id, now);
}

Teams::Summary Teams::SummaryOf(std::int64_t userId) const {
    return {
        .members = _database.SelectInt("SELECT count(*) FROM invitations WHERE inviter_id = ?1", userId).value_or(0),
        .diamonds = _database
                        .SelectInt("SELECT coalesce(sum(amount), 0) FROM team_commissions WHERE user_id = ?1 AND "
                                   "reward_type = ?2 AND received_at IS NOT NULL",
                                   userId, kDiamonds)
                        .value_or(0),
    };
}

std::vector<Teams::RankEntry> Teams::Rank(int size) const {
    // The diamonds come from a subquery because joining the two tables would repeat each
    // commission for every invitation and inflate both numbers. Inviters without claimed diamonds
    // still rank, with 0, while a user without invitations doesn't appear.
    auto rows = _database.Select(
        "SELECT i.inviter_id, count(*), (SELECT coalesce(sum(c.amount), 0) FROM team_commissions c "
        "WHERE c.user_id = i.inviter_id AND c.reward_type = ?1 AND c.received_at IS NOT NULL) AS diamonds "
        "FROM invitations i GROUP BY i.inviter_id ORDER BY diamonds DESC, i.inviter_id LIMIT ?2",
        kDiamonds, size);
    std::vector<RankEntry> rank;
    while (rows.Next()) {
        rank.push_back({.userId = rows.Int(0), .diamonds = rows.Int(2), .members = rows.Int(1)});
    }
    return rank;
}

Teams::Commission Teams::CommissionOf(const Rows& rows) {
    // The positions follow kColumns. Any kind other than "join" is read as a deposit, so a new
    // kind needs its own case here and in NameOf.
    return {.id = rows.Int(0),
            .userId = rows.Int(1),
            .friendId = rows.Int(2),
            .kind = rows.Text(3) == NameOf(Kind::Join) ? Kind::Join : Kind::Deposit,
            .rewardType = static_cast<TeamRules::RewardType>(rows.Int(4)),
            .amount = rows.Int(5),
            .createdAt = rows.Int(6),
            .receivedAt = rows.OptionalInt(7)};
}

}  // namespace Torvane::DevServer
