/*
 * Lists a player's achievements and pays their rewards. A claim looks up the achievement in the
 * settings, then runs ClaimAchievement through GrantOnce under a key made of user and achievement.
 * That function checks the progress, credits the player and marks the reward received, in this
 * order. List and claim build their JSON with the same function, so the client sees one form of an
 * achievement.
 */
#include "server/endpoints/Achievement.h"

#include "server/IntegerLimits.h"
#include "server/endpoints/GrantOnce.h"
#include "server/endpoints/PlayerCredit.h"
#include "server/endpoints/SignedIn.h"
#include "server/http/EndpointError.h"

#include <algorithm>

namespace Torvane::DevServer {
namespace {

using Json = nlohmann::ordered_json;

Json AchievementJson(const Achievements::State& state) {
    const AchievementRules::Achievement& achievement = *state.achievement;
    return {{"id", achievement.id},
            {"achievement_type", static_cast<int>(achievement.count)},
            {"title", achievement.title},
            {"current", std::min(state.current, kInt32Max)},
            {"target", achievement.target},
            {"reward_type", static_cast<int>(achievement.rewardType)},
            {"reward_amount", achievement.rewardAmount},
            {"is_received", state.receivedAt ? 1 : 0},
            {"received_at", state.receivedAt.value_or(0)}};
}

Json AchievementList(GameServices& services, const EndpointRequest& /*request*/, std::int64_t userId) {
    Json achievements = Json::array();
    for (const auto& state : services.achievements.Read(userId)) {
        achievements.push_back(AchievementJson(state));
    }
    return {{"achievements", achievements}};
}

Json ClaimAchievement(GameServices& services, const AchievementRules::Achievement& achievement, std::int64_t userId,
                      std::int64_t now) {
    const Achievements::State state = services.achievements.Read(userId, achievement);
    // Checked before Reached, so a second claim is told that the reward was received, whatever the
    // progress. This check reads the achievement's own record and holds independently of
    // GrantOnce.
    if (state.receivedAt) {
        throw EndpointError(ErrorCode::Conflict, "This achievement's reward has been received");
    }
    if (!state.Reached()) {
        throw EndpointError(ErrorCode::Refused, "This achievement is not reached yet");
    }
    // Loaded once and kept, as the same object is credited and then supplies the balances in the
    // reply.
    PlayerState player = services.players.Load(userId, now);
    // The achievement's id goes into the cause, so the movement in the ledger can be traced to
    // what paid it.
    CreditPlayer(services, player, AssetOf(achievement.rewardType), achievement.rewardAmount,
                 {MovementLedger::Reason::Achievement, std::to_string(achievement.id), now});
    services.achievements.MarkReceived(userId, achievement, now);
    // Read again after marking, since the state above still has no receivedAt and would be sent as
    // not received.
    return {{"achievement", AchievementJson(services.achievements.Read(userId, achievement))},
            {"ticket", player.ticket},
            {"diamonds", player.diamonds},
            {"energy", player.energy}};
}

Json ReceiveAchievementReward(GameServices& services, const EndpointRequest& request, std::int64_t userId) {
    const std::int64_t id = request.Integer("achievement_id", 1, kInt32Max);
    // The settings decide which achievements exist. An unknown id ends here, before a grant is
    // started under its key.
    const AchievementRules::Achievement* achievement = services.settings.Achievements().Find(id);
    if (achievement == nullptr) {
        throw EndpointError(ErrorCode::NotFound, "There is no such achievement");
    }
    const std::int64_t now = request.UnixSeconds();
    const OnceOnly once{.scope = "achievement",
                        .userId = userId,
                        .key = std::to_string(id),
                        .content = {{"achievement_id", id}},
                        .at = now,
                        .otherContent = "This achievement's reward has been received"};
    // The lambda captures by reference, which is sound because GrantOnce gets it as an argument
    // while these locals are alive. The pointer was checked for null above.
    return GrantOnce(services.grants, once, [&] { return ClaimAchievement(services, *achievement, userId, now); });
}

}  // namespace

void AddAchievementEndpoints(Router& router, GameServices& services) {
    using Kind = Transaction::Kind;
    AddServiceEndpoint(router, services, "/api/v1/mission/achievements", Kind::Read, AchievementList);
    AddServiceEndpoint(router, services, "/api/v1/mission/receive_achievement_reward", Kind::Write,
                       ReceiveAchievementReward);
}

}  // namespace Torvane::DevServer
