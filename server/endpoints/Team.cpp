/*
 * Answers the calls about a player's team: its summary, its commission records, the claim of a
 * record's reward and the invitation ranking. A claim passes through GrantOnce to ClaimCommission,
 * which checks the owner, an earlier receipt, the expiry and the daily limit before it credits the
 * player and marks the record. The record list and the claim's reply build their records with the
 * same function, so the client reads one shape.
 */
#include "server/endpoints/Team.h"

#include "server/IntegerLimits.h"
#include "server/endpoints/GrantOnce.h"
#include "server/endpoints/PlayerCredit.h"
#include "server/endpoints/SignedIn.h"
#include "server/endpoints/UserRecord.h"
#include "server/http/EndpointError.h"

#include <algorithm>

namespace Torvane::DevServer {
namespace {

using Json = nlohmann::ordered_json;

// Bounds one reply of records or ranks, for which a user record is built per row.
constexpr int kMaxPageSize = 100;

// The amount in the member of its kind, 0 in the others.
std::int64_t AmountOfType(const Teams::Commission& record, RewardType type) {
    // A record of 50 diamonds gives 50 when asked for Diamonds and 0 when asked for Ticket or
    // Energy.
    return record.rewardType == type ? record.amount : 0;
}

std::string CommissionRemarks(const Teams::Commission& record, bool invalid, const std::string& friendName) {
    // Expiry comes before the kind, so an expired invitation no longer shows the friend's name in
    // its remarks.
    if (invalid) {
        return "Expired: not claimed in time";
    }
    return record.kind == Teams::Kind::Join ? friendName + " joined your team"
                                            : "Commission on " + friendName + "'s deposit";
}

Json CommissionRecordJson(GameServices& services, const Teams::Commission& record, std::int64_t now) {
    // Asked once and used for both the flag and the remarks, so the two cannot disagree.
    const bool invalid = services.teams.IsInvalid(record, now);
    Json user = UserRecord(services, record.friendId);
    // The nickname has to be read before `user` is moved into the reply below.
    const std::string remarks = CommissionRemarks(record, invalid, user["nickname"].get<std::string>());
    return {{"id", record.id},
            {"user_id", record.userId},
            {"friend_id", record.friendId},
            {"ticket", AmountOfType(record, RewardType::Ticket)},
            {"energy", AmountOfType(record, RewardType::Energy)},
            {"diamonds", AmountOfType(record, RewardType::Diamonds)},
            {"received", record.receivedAt ? 1 : 0},
            {"invalid", invalid ? 1 : 0},
            {"remarks", remarks},
            {"reward_type", static_cast<int>(record.rewardType)},
            {"create_at", record.createdAt},
            {"user", std::move(user)}};
}

Json TeamInfo(GameServices& services, const EndpointRequest& request, std::int64_t userId) {
    const TeamRules& rules = services.settings.Team();
    const Teams::Summary team = services.teams.SummaryOf(userId);
    // The claims counted for today come from the same call that ClaimCommission holds against the
    // limit, so the client can tell when an invitation reward would be refused.
    return {{"invite_code", services.accounts.Find(userId).inviteCode},
            {"commission", team.diamonds},
            {"member_count", team.members},
            {"reward_type", static_cast<int>(rules.rewardType)},
            {"reward_amount", rules.rewardAmount},
            {"team_reward_times_limit", rules.dailyClaimLimit},
            {"team_reward_times", services.teams.JoinClaimsOnDay(userId, request.UnixSeconds())},
            {"commission_rate", rules.commissionRate}};
}

Json TeamRecords(GameServices& services, const EndpointRequest& request, std::int64_t userId) {
    // Zero is allowed here although claims take record ids from 1, so a client that has no last id
    // yet can send it.
    const std::int64_t lastId = request.Integer("last_id", 0, kInt64Max);
    const auto size = static_cast<int>(request.Integer("size", 1, kMaxPageSize));
    Json records = Json::array();
    for (const auto& record : services.teams.Records(userId, lastId, size)) {
        records.push_back(CommissionRecordJson(services, record, request.UnixSeconds()));
    }
    return {{"records", records}};
}

Json ClaimCommission(GameServices& services, std::int64_t recordId, std::int64_t userId, std::int64_t now) {
    const auto record = services.teams.Find(recordId);
    // Another player's record is as unknown as one that does not exist.
    if (!record || record->userId != userId) {
        throw EndpointError(ErrorCode::NotFound, "There is no such commission record");
    }
    // Tested before the expiry, so a reward already received is answered with Conflict even after
    // its time has run out.
    if (record->receivedAt) {
        throw EndpointError(ErrorCode::Conflict, "This reward has been received");
    }
    if (services.teams.IsInvalid(*record, now)) {
        throw EndpointError(ErrorCode::Refused, "This reward can no longer be received: its time ran out");
    }
    // Only invitation rewards count against the limit; deposit commissions pass. With a limit of
    // 10, a claim is accepted after 9 and refused after 10.
    if (record->kind == Teams::Kind::Join &&
        services.teams.JoinClaimsOnDay(userId, now) >= services.settings.Team().dailyClaimLimit) {
        throw EndpointError(ErrorCode::Refused, "The daily claim limit of invitation rewards is reached");
    }
    PlayerState player = services.players.Load(userId, now);
    // If the balance is full this throws before the record is marked, so the reward stays
    // unclaimed and can be asked for again while it is valid.
    CreditPlayer(services, player, AssetOf(record->rewardType), record->amount,
                 {MovementLedger::Reason::Commission, std::to_string(recordId), now});
    services.teams.MarkReceived(recordId, now);
    // The record is looked up again so that the reply shows it after MarkReceived, with "received"
    // at 1.
    return {{"record", CommissionRecordJson(services, *services.teams.Find(recordId), now)},
            {"ticket", player.ticket},
            {"diamonds", player.diamonds},
            {"energy", player.energy}};
}

Json ReceiveReward(GameServices& services, const EndpointRequest& request, std::int64_t userId) {
    const std::int64_t recordId = request.Integer("record_id", 1, kInt64Max);
    const std::int64_t now = request.UnixSeconds();
    // The key is the record id without a day, unlike the daily missions' keys, because a record
    // pays once and not once a day.
    const OnceOnly once{.scope = "team_reward",
                        .userId = userId,
                        .key = std::to_string(recordId),
                        .content = {{"record_id", recordId}},
                        .at = now,
                        .otherContent = "This reward has been received"};
    return GrantOnce(services.grants, once, [&] { return ClaimCommission(services, recordId, userId, now); });
}

// The ranking does not depend on who asks, though the caller must still be signed in.
Json InviteRank(GameServices& services, const EndpointRequest& request, std::int64_t /*userId*/) {
    const auto size = static_cast<int>(request.Integer("size", 1, kMaxPageSize));
    Json rank = Json::array();
    for (const auto& entry : services.teams.Rank(size)) {
        // Larger values are cut to the 32-bit maximum: 3000000000 diamonds are sent as 2147483647.
        // The order of the rows is the one Rank returns.
        rank.push_back({{"diamonds", std::min(entry.diamonds, kInt32Max)},
                        {"num", std::min(entry.members, kInt32Max)},
                        {"user", UserRecord(services, entry.userId)}});
    }
    return {{"rank", rank}};
}

}  // namespace

void AddTeamEndpoints(Router& router, GameServices& services) {
    using Kind = Transaction::Kind;
    // Only the claim changes anything and needs kind Write; the ranking belongs to this group
    // although its path starts with "rank".
    AddServiceEndpoint(router, services, "/api/v1/team/info", Kind::Read, TeamInfo);
    AddServiceEndpoint(router, services, "/api/v1/team/records", Kind::Read, TeamRecords);
    AddServiceEndpoint(router, services, "/api/v1/team/receive_reward", Kind::Write, ReceiveReward);
    AddServiceEndpoint(router, services, "/api/v1/rank/invite_rank", Kind::Read, InviteRank);
}

}  // namespace Torvane::DevServer
