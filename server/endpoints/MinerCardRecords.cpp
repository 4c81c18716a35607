/*
 * Turns miner cards into the JSON the client gets and holds two checks that card requests share:
 * that the card belongs to the player, and that the tickets cover a cost. Both checks throw
 * EndpointError, so the caller goes on only when they pass.
 */
#include "server/endpoints/MinerCardRecords.h"

#include "server/EndpointError.h"

namespace Torvane::DevServer::MinerCardRecords {

using Json = nlohmann::ordered_json;

Json Card(const Miners::CardNow& card, const PictureLinks& pictures) {
    const MinerRules::Kind& kind = *card.card.kind;
    return {
        {"card_id", kind.id},
        {"durability", card.Durability()},
        {"harvest", kind.harvest},
        {"id", card.card.id},
        {"image", pictures.UrlOf("card-picture-" + std::to_string(kind.picture))},
        {"level", kind.level},
        {"next_settle_at", card.NextSettleAt()},
        {"quality", kind.quality},
        {"slot", card.card.slot},
    };
}

Json CardAt(const GameServices& services, std::int64_t cardId, std::int64_t now) {
    // The found card is dereferenced without a check, so `cardId` must name an existing card, such
    // as one added earlier in the same request.
    return Card(services.miners.Now(*services.miners.FindCard(cardId), now), services.pictures);
}

Miners::Card OwnCard(const GameServices& services, const EndpointRequest& request, std::int64_t userId) {
    return OwnCard(services, request.Integer("card_id", 1, kMaxCardId), userId);
}

Miners::Card OwnCard(const GameServices& services, std::int64_t cardId, std::int64_t userId) {
    const auto card = services.miners.FindCard(cardId);
    // Another player's card gets the same answer as a missing one, so the reply does not tell that
    // it exists.
    if (!card || card->userId != userId) {
        throw EndpointError(ErrorCode::NotFound, "There is no such card");
    }
    return *card;
}

void PayTickets(GameServices& services, PlayerState& player, std::int64_t cost, const MovementLedger::Cause& cause) {
    // A balance equal to the cost is enough: 300 tickets cover a cost of 300.
    if (player.ticket < cost) {
        throw EndpointError(ErrorCode::Refused, "Tickets are not enough");
    }
    services.players.Change(player, MovementLedger::Asset::Ticket, -cost, cause);
}

}  // namespace Torvane::DevServer::MinerCardRecords
