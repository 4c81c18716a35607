/*
 * Pays players for watched videos and stores the reports of the advert SDK. Both exchanges run
 * through GrantOnce with the ad id as key: inside the grant they check that the impression can be
 * claimed, credit the player and then mark the impression claimed. The diamond exchange is also
 * bound to a settled game, which it marks as well. Reports take no part in this: they are stored
 * and trimmed, and pay nothing.
 */
#include "server/endpoints/Advert.h"

#include "server/IntegerLimits.h"
#include "server/endpoints/GrantOnce.h"
#include "server/endpoints/PlayerCredit.h"
#include "server/endpoints/SignedIn.h"
#include "server/http/EndpointError.h"

namespace Torvane::DevServer {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kMaxAdIdBytes = 64;
// Each name serves as the grant's scope, as the exchange whose claims are counted for the daily
// cap, and as the mark on the claimed impression. The count and the mark must use the same name,
// or the cap would miss claims.
constexpr std::string_view kEnergy = AdImpressions::kEnergyExchange;
constexpr std::string_view kDiamond = AdImpressions::kDiamondExchange;
constexpr std::string_view kAlreadyClaimed = "This video's reward was claimed already";

// The confirmed, unclaimed impression of this player, within today's cap for `exchange`.
void RequireClaimable(GameServices& services, std::int64_t userId, const std::string& adId, std::string_view exchange,
                      std::int64_t now) {
    const auto impression = services.impressions.Find(adId);
    // An unknown ad id and another player's impression get the same answer, so the reply doesn't
    // reveal that the id belongs to someone else.
    if (!impression || impression->userId != userId) {
        throw EndpointError(ErrorCode::Refused, "This video's reward is not confirmed, please try again later");
    }
    // Set by either exchange, so a video that paid energy can't pay diamonds too.
    if (impression->claimedBy) {
        throw EndpointError(ErrorCode::Conflict, std::string(kAlreadyClaimed));
    }
    // With a cap of 5, a player with 4 claims may make the fifth, and the next is refused. Energy
    // and diamonds are counted apart, so each has its own cap.
    if (services.impressions.ClaimsOnDay(userId, exchange, now) >= services.settings.GameEconomy().adverts.dailyCap) {
        throw EndpointError(ErrorCode::Refused, "No more video rewards today, come back tomorrow");
    }
}

Json ExchangeEnergy(GameServices& services, const EndpointRequest& request, std::int64_t userId) {
    const std::string& adId = request.Text("ad_id", kMaxAdIdBytes);
    const std::int64_t now = request.UnixSeconds();
    const OnceOnly once{.scope = kEnergy,
                        .userId = userId,
                        .key = adId,
                        .content = {{"ad_id", adId}},
                        .at = now,
                        .otherContent = kAlreadyClaimed};
    return GrantOnce(services.grants, once, [&] {
        // Must come before the credit: it throws on refusal, and nothing has been changed by then.
        RequireClaimable(services, userId, adId, kEnergy, now);
        const int reward = services.settings.GameEconomy().adverts.energyReward;
        PlayerState player = services.players.Load(userId, now);
        CreditPlayer(services, player, MovementLedger::Asset::Energy, reward,
                     {MovementLedger::Reason::Advert, adId, now});
        // Marks the video as used, which makes RequireClaimable refuse it from now on and adds it
        // to the day's count.
        services.impressions.Claim(adId, kEnergy, now);
        // Sends the reward, not the player's new balance, unlike the reply to an achievement
        // claim.
        return Json{{"ad_id", adId}, {"energy", reward}};
    });
}

Json ExchangeDiamond(GameServices& services, const EndpointRequest& request, std::int64_t userId) {
    const std::string& adId = request.Text("ad_id", kMaxAdIdBytes);
    const std::int64_t logId = request.Integer("game_log_id", 1, kInt64Max);
    const std::int64_t now = request.UnixSeconds();
    // The game's id is part of the content but not of the key: the same video sent with another
    // game falls under the same grant, with different content.
    const OnceOnly once{.scope = kDiamond,
                        .userId = userId,
                        .key = adId,
                        .content = {{"ad_id", adId}, {"game_log_id", logId}},
                        .at = now,
                        .otherContent = kAlreadyClaimed};
    return GrantOnce(services.grants, once, [&] {
        const auto log = services.games.Find(logId);
        // A game of another player is answered like one that doesn't exist.
        if (!log || log->userId != userId) {
            throw EndpointError(ErrorCode::NotFound, "There is no such game");
        }
        // An unsettled game has no coin total. The reward below is computed from it, so this check
        // must come before settledCoin is dereferenced.
        if (!log->settledCoin) {
            throw EndpointError(ErrorCode::Refused, "This game is not settled yet");
        }
        // Limits a game to one diamond exchange, even when the player brings a new video for it.
        if (log->diamondsClaimed) {
            throw EndpointError(ErrorCode::Conflict, "The diamonds of this game were claimed already");
        }
        RequireClaimable(services, userId, adId, kDiamond, now);
        const int reward = services.settings.GameEconomy().adverts.DiamondsFor(*log->settledCoin);
        PlayerState player = services.players.Load(userId, now);
        CreditPlayer(services, player, MovementLedger::Asset::Diamonds, reward,
                     {MovementLedger::Reason::Advert, adId, now});
        // Both marks are needed: this one closes the game to other videos, the next closes the
        // video to other games.
        services.games.MarkDiamondsClaimed(logId);
        services.impressions.Claim(adId, kDiamond, now);
        return Json{{"ad_id", adId}, {"game_log_id", logId}, {"diamonds", reward}};
    });
}

// Keeps what the SDK reported, within the size and number the settings allow.
Json Report(GameServices& services, const EndpointRequest& request, std::int64_t userId, std::string_view kind) {
    const auto& adverts = services.settings.GameEconomy().adverts;
    // The size limit comes from the settings, so it is read on each call and not fixed as a
    // constant like the limit for ad ids.
    const std::string& extra = request.Text("extra", static_cast<std::size_t>(adverts.reportBytes), true);
    services.database.Execute("INSERT INTO ad_reports (user_id, kind, extra, received_at) VALUES (?1, ?2, ?3, ?4)",
                              userId, kind, extra, request.UnixSeconds());
    // Runs after the insert, so the new report counts among those kept: with reportsKept at 20,
    // the 21st report removes the one with the lowest id. Each user and kind is trimmed
    // separately, so many clicks don't push out play reports.
    services.database.Execute(
        "DELETE FROM ad_reports WHERE user_id = ?1 AND kind = ?2 AND id NOT IN "
        "(SELECT id FROM ad_reports WHERE user_id = ?1 AND kind = ?2 ORDER BY id DESC LIMIT ?3)",
        userId, kind, adverts.reportsKept);
    return Json::object();
}

}  // namespace

void AddAdvertEndpoints(Router& router, GameServices& services) {
    AddServiceEndpoint(router, services, "/api/v1/game/exchange_energy", Transaction::Kind::Write, ExchangeEnergy);
    AddServiceEndpoint(router, services, "/api/v1/game/exchange_diamond", Transaction::Kind::Write, ExchangeDiamond);
    // One handler serves both paths, with the last part of the path stored as the report's kind.
    // The lambda copies kind, because the loop variable is gone when a request arrives; the view
    // stays valid as it points to a string literal.
    for (const std::string_view kind : {"reward_play", "ad_click"}) {
        router.Add("/api/v1/adback/" + std::string(kind),
                   SignedIn(services, Transaction::Kind::Write,
                            [&services, kind](const EndpointRequest& request, std::int64_t userId) {
                                return Report(services, request, userId, kind);
                            }));
    }
}

}  // namespace Torvane::DevServer
