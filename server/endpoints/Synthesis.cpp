/*
 * Tells the fee for combining miner cards and does the combining. Compose makes its checks on ids,
 * ownership, equal kind and an existing next kind before it changes anything. Then it settles
 * income if needed, removes the old cards, adds the new one and takes the fee last. A refusal at
 * the fee therefore relies on the request's transaction to bring the removed cards back.
 */
#include "server/endpoints/Synthesis.h"

#include "server/endpoints/MinerCardRecords.h"
#include "server/endpoints/SignedIn.h"
#include "server/http/EndpointError.h"

#include <algorithm>
#include <set>

namespace Torvane::DevServer {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kHighest = "These cards are of the highest kind and cannot be combined";

// The kind six cards of `kind` make; refused for the highest.
const MinerRules::Kind& ResultOf(const MinerRules& rules, const MinerRules::Kind& kind) {
    const MinerRules::Kind* result = rules.ComposedFrom(kind);
    if (result == nullptr) {
        throw EndpointError(ErrorCode::Refused, std::string(kHighest));
    }
    return *result;
}

Json ComposeInfo(GameServices& services, const EndpointRequest& request, std::int64_t) {
    const MinerRules& rules = services.settings.Miner();
    const auto quality = static_cast<int>(request.Integer("quality", 1, MinerRules::kQualities));
    // Both values are held within the rules' ranges before KindOf is asked for a kind.
    const auto level = static_cast<int>(request.Integer("level", 1, rules.levels));
    const MinerRules::Kind& kind = rules.KindOf(quality, level);
    // Called only for its refusal: cards of the highest kind have no combination whose fee could
    // be told.
    ResultOf(rules, kind);
    return {{"ticket_fee", kind.composeFee}};
}

// The six distinct ids of "card_ids", in the order sent.
std::vector<std::int64_t> CardIdsOf(const EndpointRequest& request) {
    const Json& ids = request.Array("card_ids");
    std::vector<std::int64_t> cardIds;
    std::set<std::int64_t> seen;
    for (const Json& id : ids) {
        // The order matters: the type is tested before the value is read, and the id goes into the
        // set last. An insert that adds nothing means that the id came before.
        if (!id.is_number_integer() || id.get<std::int64_t>() < 1 ||
            id.get<std::int64_t>() > MinerCardRecords::kMaxCardId || !seen.insert(id.get<std::int64_t>()).second) {
            // Emptying the list makes the size check below fail, so a wrong type, a value out of
            // range and a duplicate share one error. The ids 5, 8, 5 stop at the third.
            cardIds.clear();
            break;
        }
        cardIds.push_back(id.get<std::int64_t>());
    }
    // The first test catches a wrong count, such as five good ids or an empty array; the second
    // catches a list that was emptied above.
    if (ids.size() != MinerRules::kCardsPerComposition || cardIds.size() != ids.size()) {
        throw EndpointError(ErrorCode::InvalidParameter, "the parameter \"card_ids\" must hold " +
                                                             std::to_string(MinerRules::kCardsPerComposition) +
                                                             " distinct card ids");
    }
    return cardIds;
}

Json Compose(GameServices& services, const EndpointRequest& request, std::int64_t userId) {
    const MinerRules& rules = services.settings.Miner();
    const std::vector<std::int64_t> cardIds = CardIdsOf(request);
    std::vector<Miners::Card> cards;
    for (const std::int64_t id : cardIds) {
        // One card that is unknown or not the player's own refuses the request while nothing has
        // been changed yet.
        cards.push_back(MinerCardRecords::OwnCard(services, id, userId));
    }
    // The list is not empty, as CardIdsOf returns only a full set of ids. The reference is to the
    // kind the card points to, not into the card.
    const MinerRules::Kind& kind = *cards.front().kind;
    // Kinds are compared by address, so cards match only when they point to the same Kind object;
    // an equal copy would be refused.
    if (std::any_of(cards.begin(), cards.end(), [&](const Miners::Card& card) { return card.kind != &kind; })) {
        throw EndpointError(ErrorCode::Refused, "Six cards of one quality and level are needed");
    }
    const MinerRules::Kind& result = ResultOf(rules, kind);
    const std::int64_t now = request.UnixSeconds();
    PlayerState player = services.players.Load(userId, now);
    // One settlement for the player is enough, however many of the cards are mounted. It has to
    // come before the removal below, while the cards still exist.
    if (std::any_of(cards.begin(), cards.end(), [](const Miners::Card& card) { return card.slot > 0; })) {
        // A mounted card's whole hours so far go to the waiting income before its slot empties.
        services.miners.Settle(userId, now);
    }
    for (const auto& card : cards) {
        services.miners.RemoveCard(card.id);
    }
    // Added before the payment because the ledger entry for the fee names the new card's id.
    const std::int64_t newCardId = services.miners.AddCard(userId, result);
    // Too few tickets refuses the whole request, so nothing is consumed.
    MinerCardRecords::PayTickets(services, player, kind.composeFee,
                                 {MovementLedger::Reason::Composition, std::to_string(newCardId), now});
    return {{"new_card", MinerCardRecords::CardAt(services, newCardId, now)}, {"ticket", player.ticket}};
}

}  // namespace

void AddSynthesisEndpoints(Router& router, GameServices& services) {
    AddServiceEndpoint(router, services, "/api/v1/miner/compose_info", Transaction::Kind::Read, ComposeInfo);
    AddServiceEndpoint(router, services, "/api/v1/miner/compose", Transaction::Kind::Write, Compose);
}

}  // namespace Torvane::DevServer
