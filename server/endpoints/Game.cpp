/*
 * Opens a game for energy and later credits its result. Start writes a log with the moment, the
 * difficulty and the gun's token per cent, then charges the energy. Settlement goes through
 * SettleOnce, which reads the result, lets GrantOnce answer repeats and runs Settle only for a
 * result not yet granted. Settle checks owner, state, age and budget before it credits coins as
 * tickets and tokens to the ledger. The log ties both requests together: what the player changes
 * in between does not alter how the game is judged.
 */
#include "server/endpoints/Game.h"

#include "engine/core/Log.h"
#include "server/IntegerLimits.h"
#include "server/endpoints/GrantOnce.h"
#include "server/endpoints/PlayerCredit.h"
#include "server/endpoints/SignedIn.h"
#include "server/http/EndpointError.h"

#include <algorithm>
#include <cmath>

namespace Torvane::DevServer {
namespace {

using Json = nlohmann::ordered_json;

// These three bound what one request can send, before its amounts reach the budget check or the
// ledger.
constexpr std::size_t kMaxTokens = 32;
constexpr std::size_t kMaxSymbolBytes = 16;
constexpr double kMaxTokenAmount = 1e9;
// Granted settlements are looked up under this text, so changing it would hide the replies kept so
// far from their repeats.
constexpr std::string_view kSettleScope = "game_settle";

// A result as the client sent it, after checking. It also serves as the content by which GrantOnce
// recognises a repeat.
struct Result {
    std::int64_t coin = 0;
    std::vector<std::pair<std::string, double>> tokens;  // in the order sent

    // Keeps the tokens in the order sent. GrantOnce compares this JSON, so the same tokens in
    // another order count as another result.
    Json ToJson() const {
        Json list = Json::array();
        for (const auto& [symbol, balance] : tokens) {
            list.push_back({{"symbol", symbol}, {"balance", balance}});
        }
        return {{"coin", coin}, {"tokens", list}};
    }
};

// Reads and checks the whole result before anything is looked up or credited, so one bad entry
// refuses the request. An empty token list is accepted.
Result ReadResult(const EndpointRequest& request) {
    Result result;
    result.coin = request.Integer("coin", 0, kInt32Max);
    const Json& tokens = request.Array("tokens");
    if (tokens.size() > kMaxTokens) {
        throw EndpointError(ErrorCode::InvalidParameter,
                            "the parameter \"tokens\" has more than " + std::to_string(kMaxTokens) + " entries");
    }
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Json& token = tokens[i];
        // The order of the tests matters: reading a missing key of a const JSON object is
        // undefined, and get_ref throws on another type, so presence and type come first. A
        // balance of 0 passes, and so does the upper limit itself.
        const bool wellFormed = token.is_object() && token.contains("symbol") && token["symbol"].is_string() &&
                                !token["symbol"].get_ref<const std::string&>().empty() &&
                                token["symbol"].get_ref<const std::string&>().size() <= kMaxSymbolBytes &&
                                token.contains("balance") && token["balance"].is_number() &&
                                std::isfinite(token["balance"].get<double>()) && token["balance"].get<double>() >= 0 &&
                                token["balance"].get<double>() <= kMaxTokenAmount;
        if (!wellFormed) {
            throw EndpointError(ErrorCode::InvalidParameter,
                                "\"tokens[" + std::to_string(i) + "]\" must be {\"symbol\": a text of 1 to " +
                                    std::to_string(kMaxSymbolBytes) + " bytes, \"balance\": a number from 0 to " +
                                    std::to_string(static_cast<std::int64_t>(kMaxTokenAmount)) + "}");
        }
        const std::string symbol = token["symbol"];
        // A plain scan is enough, as even the last of 32 tokens is compared with only 31. Settle
        // relies on symbols being unique when it builds its map.
        for (const auto& [seen, balance] : result.tokens) {
            if (seen == symbol) {
                throw EndpointError(ErrorCode::InvalidParameter, "the token \"" + symbol + "\" is settled twice");
            }
        }
        result.tokens.emplace_back(symbol, token["balance"].get<double>());
    }
    return result;
}

Json Start(GameServices& services, const EndpointRequest& request, std::int64_t userId) {
    const Economy& economy = services.settings.GameEconomy();
    const std::int64_t now = request.UnixSeconds();
    PlayerState player = services.players.Load(userId, now);
    // Energy equal to the cost is enough. The check comes before Open, so a refused start leaves
    // no log.
    if (player.energy < economy.energy.gameCost) {
        throw EndpointError(ErrorCode::Refused, "Energy is not enough");
    }
    const auto attributes =
        economy.AttributesOf(player.damageLevel, player.rateLevel, economy.GunInUse(player.equipId));
    // The game starts at the rate level as its difficulty.
    const std::int64_t logId = services.games.Open(userId, request.UnixMicros(), player.rateLevel, attributes.token);
    // Charged after the log is opened, because the movement names the log's id as its cause.
    services.players.Change(player, MovementLedger::Asset::Energy, -economy.energy.gameCost,
                            {MovementLedger::Reason::Game, std::to_string(logId), now});
    return {{"log_id", logId}, {"energy", player.energy}};
}

Json Settle(GameServices& services, const EndpointRequest& request, std::int64_t userId, std::int64_t logId,
            const Result& result) {
    const auto log = services.games.Find(logId);
    // Another player's game gets the same answer as a missing one, so the reply does not reveal
    // that the id exists.
    if (!log || log->userId != userId) {
        throw EndpointError(ErrorCode::NotFound, "There is no such game");
    }
    // GrantOnce answers an ordinary repeat before this code runs. This stops a log that is marked
    // settled but has no grant recorded for this player and id.
    if (log->settledCoin) {
        throw EndpointError(ErrorCode::Conflict, "This game was settled already");
    }
    // The log keeps microseconds, so fractions of a second count: a difference of 90,500,000 is
    // 90.5 seconds. A game exactly at the limit still settles.
    const double seconds = static_cast<double>(request.UnixMicros() - log->startedAtMicros) / 1e6;
    if (seconds > static_cast<double>(services.settings.GameEconomy().games.settleWithinSeconds)) {
        throw EndpointError(ErrorCode::Refused, "This game is too old to settle");
    }
    // The budget takes amounts by symbol. No entry is lost here, as ReadResult refused duplicates,
    // and the vector still gives the order for the reply.
    std::map<std::string, double> tokens(result.tokens.begin(), result.tokens.end());
    // The amounts are checked as sent, before the gun's per cent is added. The reason goes to the
    // log with game and user, while the player gets only a general refusal.
    if (const auto reason = services.budget.Check(log->startDifficulty, seconds, result.coin, tokens)) {
        Engine::Log::Warning("devserver: game " + std::to_string(logId) + " of user " + std::to_string(userId) +
                             " does not settle: " + *reason);
        throw EndpointError(ErrorCode::Refused, "This game's result cannot be accepted");
    }
    const std::int64_t now = request.UnixSeconds();
    PlayerState player = services.players.Load(userId, now);
    const MovementLedger::Cause cause{MovementLedger::Reason::Settlement, std::to_string(logId), now};
    CreditPlayer(services, player, MovementLedger::Asset::Ticket, result.coin, cause);
    // Only a better game raises the record: with a best of 500, a result of 300 leaves 500. The
    // field is set on the loaded player, hence the Save after it.
    player.bestCoin = std::max(player.bestCoin, result.coin);
    services.players.Save(player);
    Json credited = Json::array();
    for (const auto& [symbol, balance] : result.tokens) {
        // The gun in use at the start adds its per cent to every amount.
        const double amount = TokenBalances::FromSinglePrecision(balance);
        // With 20 per cent, an amount of 10 becomes 10 * 120 / 100 = 12 before it is turned into
        // units. The per cent comes from the log, so changing guns during the game has no effect.
        const std::int64_t units = TokenBalances::UnitsOf(amount * (100 + log->tokenPercent) / 100);
        services.ledger.Move({.userId = userId,
                              .asset = MovementLedger::Asset::Token,
                              .symbol = symbol,
                              .amount = units,
                              .cause = cause});
        // Converted back from the units, so the reply shows what was booked and not what was sent.
        credited.push_back({{"symbol", symbol}, {"balance", TokenBalances::AmountOf(units)}});
    }
    services.games.Settle(logId, result.coin, now);
    // The client offers the diamond video only while a claim of it can still succeed today.
    const int diamondVideosLeft =
        std::max(0, services.settings.GameEconomy().adverts.dailyCap -
                        services.impressions.ClaimsOnDay(userId, AdImpressions::kDiamondExchange, now));
    // The videos left stop at 0: a cap of 3 with 5 claims on the day gives 0, not -2.
    return {{"game_log_id", logId},
            {"coin", result.coin},
            {"tokens", credited},
            {"ticket", player.ticket},
            {"diamond_videos_left", diamondVideosLeft}};
}

// A game is settled once: a repeat of its result gets the first reply, another result is refused.
Json SettleOnce(GameServices& services, const EndpointRequest& request, std::int64_t userId) {
    const std::int64_t logId = request.Integer("game_log_id", 1, kInt64Max);
    const Result result = ReadResult(request);
    // The log id is the key and the parsed result the content, so a retry matches by its values
    // and not by the bytes of its body.
    const OnceOnly once{.scope = kSettleScope,
                        .userId = userId,
                        .key = std::to_string(logId),
                        .content = result.ToJson(),
                        .at = request.UnixSeconds(),
                        .otherContent = "This game was settled already with another result"};
    // The lambda may capture by reference because GrantOnce calls it, if at all, before returning.
    return GrantOnce(services.grants, once, [&] { return Settle(services, request, userId, logId, result); });
}

}  // namespace

void AddGameEndpoints(Router& router, GameServices& services) {
    AddServiceEndpoint(router, services, "/api/v1/game/game_start", Transaction::Kind::Write, Start);
    AddServiceEndpoint(router, services, "/api/v1/game/game_settle", Transaction::Kind::Write, SettleOnce);
}

}  // namespace Torvane::DevServer
