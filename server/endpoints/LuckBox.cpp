/*
 * Lists the luck box offers and sells them. A draw finds the offer by its index, records the draw,
 * takes the tickets and then adds the cards one at a time, each with its own quality. The reply
 * carries the new cards and the tickets left.
 */
#include "server/endpoints/LuckBox.h"

#include "server/endpoints/MinerCardRecords.h"
#include "server/endpoints/SignedIn.h"
#include "server/http/EndpointError.h"

namespace Torvane::DevServer {
namespace {

using Json = nlohmann::ordered_json;

// The largest value of a signed 32-bit integer.
constexpr std::int64_t kMaxIndex = 2'147'483'647;

// The offers are the same for all players, so request and user stay unused.
Json DrawConfig(GameServices& services, const EndpointRequest&, std::int64_t) {
    Json items = Json::array();
    for (const auto& offer : services.settings.Miner().offers) {
        items.push_back({{"card_count", offer.cardCount}, {"index", offer.index}, {"ticket", offer.ticket}});
    }
    return {{"items", items}};
}

Json Draw(GameServices& services, const EndpointRequest& request, std::int64_t userId) {
    const MinerRules& rules = services.settings.Miner();
    const MinerRules::Offer* offer = rules.FindOffer(request.Integer("index", 1, kMaxIndex));
    if (offer == nullptr) {
        throw EndpointError(ErrorCode::NotFound, "There is no such luck box");
    }
    const std::int64_t now = request.UnixSeconds();
    PlayerState player = services.players.Load(userId, now);
    // Recorded before the payment, because the ticket movement names the draw's id as its cause.
    const std::int64_t drawId = services.miners.RecordDraw(userId, *offer, now);
    MinerCardRecords::PayTickets(services, player, offer->ticket,
                                 {MovementLedger::Reason::Draw, std::to_string(drawId), now});
    Json cards = Json::array();
    for (int i = 0; i < offer->cardCount; ++i) {
        // The quality is drawn anew for each card while the second argument stays 1, so the cards
        // of one box differ in kind only through the draw.
        const MinerRules::Kind& kind = rules.KindOf(services.qualityDraw.Next(), 1);
        const std::int64_t cardId = services.miners.AddCard(userId, kind);
        // Shown as of the same moment as the payment, since the whole draw uses one reading of the
        // time.
        cards.push_back(MinerCardRecords::CardAt(services, cardId, now));
    }
    return {{"cards", cards}, {"ticket", player.ticket}};
}

}  // namespace

void AddLuckBoxEndpoints(Router& router, GameServices& services) {
    AddServiceEndpoint(router, services, "/api/v1/miner/draw_config", Transaction::Kind::Read, DrawConfig);
    AddServiceEndpoint(router, services, "/api/v1/miner/draw", Transaction::Kind::Write, Draw);
}

}  // namespace Torvane::DevServer
