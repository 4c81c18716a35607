/*
 * Quotes and carries out the repair of a miner card for tickets. Both handlers take the card
 * through OwnCard, which ties it to the signed-in user. The quote looks at the card as of the
 * request's time, while the repair settles the mine first and then checks, charges and restores,
 * in that order.
 */
#include "server/endpoints/CardRepair.h"

#include "server/endpoints/MinerCardRecords.h"
#include "server/endpoints/SignedIn.h"
#include "server/http/EndpointError.h"

namespace Torvane::DevServer {
namespace {

using Json = nlohmann::ordered_json;

Json RepairInfo(GameServices& services, const EndpointRequest& request, std::int64_t userId) {
    const Miners::CardNow card =
        services.miners.Now(MinerCardRecords::OwnCard(services, request, userId), request.UnixSeconds());
    const MinerRules::Kind& kind = *card.card.kind;
    return {{"card", MinerCardRecords::Card(card, services.pictures)},
            {"max_durability", kind.durability},
            {"ticket_cost", services.settings.Miner().RepairCost(kind, card.Durability())}};
}

Json Repair(GameServices& services, const EndpointRequest& request, std::int64_t userId) {
    const std::int64_t cardId = MinerCardRecords::OwnCard(services, request, userId).id;
    const std::int64_t now = request.UnixSeconds();
    // A mounted card's hours so far are worked, and worn, before it is restored.
    services.miners.Settle(userId, now);
    // Read again because Settle may just have worn the card. The check and the price below need
    // that durability, so only the id is kept from the first lookup.
    const Miners::Card card = *services.miners.FindCard(cardId);
    if (card.durability >= card.kind->durability) {
        throw EndpointError(ErrorCode::Refused, "This card is at full durability");
    }
    // The quote uses this same function, so equal durability gives an equal price.
    const std::int64_t cost = services.settings.Miner().RepairCost(*card.kind, card.durability);
    PlayerState player = services.players.Load(userId, now);
    MinerCardRecords::PayTickets(services, player, cost, {MovementLedger::Reason::Repair, std::to_string(cardId), now});
    services.miners.Restore(card, now);
    // The card is looked up afresh, as the local copy still has its durability from before the
    // repair.
    return {{"card", MinerCardRecords::CardAt(services, cardId, now)}, {"ticket", player.ticket}};
}

}  // namespace

void AddCardRepairEndpoints(Router& router, GameServices& services) {
    AddServiceEndpoint(router, services, "/api/v1/miner/repair_info", Transaction::Kind::Read, RepairInfo);
    AddServiceEndpoint(router, services, "/api/v1/miner/repair", Transaction::Kind::Write, Repair);
}

}  // namespace Torvane::DevServer
