/*
 * Answers the player info call and the two skill level-ups. The info call joins the parts built by
 * PlayerRecords with a list of notices. Both level-ups run LevelUp, which learns from a member
 * pointer which level to raise and from an Economy::Skill what that costs. They run in a Write
 * transaction, so the fee and the new level land together.
 */
#include "server/endpoints/Player.h"

#include "server/endpoints/PlayerRecords.h"
#include "server/endpoints/SignedIn.h"
#include "server/http/EndpointError.h"

namespace Torvane::DevServer {
namespace {

using Json = nlohmann::ordered_json;

// The numbers of the client's notice enumeration.
constexpr int kInviteRewardNotice = 1;
constexpr int kEquipmentRewardNotice = 2;

Json PlayerInfo(GameServices& services, const EndpointRequest& request, std::int64_t userId) {
    const Economy& economy = services.settings.GameEconomy();
    const std::int64_t now = request.UnixSeconds();
    const PlayerState player = services.players.Load(userId, now);
    // Stays an empty array when there is nothing to notify, so the member is present either way.
    Json notices = Json::array();
    if (services.teams.HasClaimable(userId, now)) {
        notices.push_back(kInviteRewardNotice);
    }
    if (services.players.HasUntriedGun(player, now)) {
        notices.push_back(kEquipmentRewardNotice);
    }
    return {
        {"id", userId},
        {"asset", PlayerRecords::Asset(player, economy)},
        {"attr", PlayerRecords::Attr(player, economy)},
        {"equip", PlayerRecords::Equip(player, economy, now)},
        {"skill", PlayerRecords::Skill(player, economy)},
        {"notices", notices},
    };
}

// Raises one skill a level for its fee.
Json LevelUp(GameServices& services, const EndpointRequest& request, std::int64_t userId, int PlayerState::*level,
             const Economy::Skill& skill, std::string_view skillName) {
    const Economy& economy = services.settings.GameEconomy();
    PlayerState player = services.players.Load(userId, request.UnixSeconds());
    // The fee depends on the level before the raise. A fee of 0 means that there is no further
    // level, so a free step cannot be expressed: it would be refused here.
    const int fee = skill.NextFee(player.*level);
    if (fee == 0) {
        throw EndpointError(ErrorCode::Refused, "This skill is at its highest level");
    }
    if (player.diamonds < fee) {
        throw EndpointError(ErrorCode::Refused, "Diamonds are not enough");
    }
    services.players.Change(player, MovementLedger::Asset::Diamonds, -fee,
                            {MovementLedger::Reason::Skill, std::string(skillName), request.UnixSeconds()});
    ++(player.*level);
    // The increment above touches only this loaded state. Without the save the fee would be paid
    // and the level lost.
    services.players.Save(player);
    // Built from the raised state: after a step from 4 to 5, the next fee answered is the one for
    // leaving level 5.
    return {{"skill", PlayerRecords::Skill(player, economy)}, {"asset", PlayerRecords::Asset(player, economy)}};
}

}  // namespace

void AddPlayerEndpoints(Router& router, GameServices& services) {
    // The two level-up handlers keep this reference, so the economy must stay in place as long as
    // the router can call them.
    const Economy& economy = services.settings.GameEconomy();
    AddServiceEndpoint(router, services, "/api/v1/game/player_info", Transaction::Kind::Read, PlayerInfo);
    // LevelUp takes more arguments than a ServiceEndpoint, and a lambda with captures does not
    // convert to a function pointer, so the level-ups go through SignedIn directly.
    router.Add("/api/v1/game/damage_levelup",
               SignedIn(services, Transaction::Kind::Write,
                        [&services, &economy](const EndpointRequest& request, std::int64_t userId) {
                            return LevelUp(services, request, userId, &PlayerState::damageLevel, economy.damage,
                                           "damage");
                        }));
    router.Add("/api/v1/game/rate_levelup",
               SignedIn(services, Transaction::Kind::Write,
                        [&services, &economy](const EndpointRequest& request, std::int64_t userId) {
                            return LevelUp(services, request, userId, &PlayerState::rateLevel, economy.rate, "rate");
                        }));
}

}  // namespace Torvane::DevServer
