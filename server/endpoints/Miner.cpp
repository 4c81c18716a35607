/*
 * Shows a player's mine and cards, mounts cards, pays out income and ranks the players. The
 * handlers that only show something work out the mine or a card as of the request's time with Read
 * or Now. Mounting and receiving call Settle first, so that the work done so far is booked before
 * cards move or income is paid. Each handler takes the time from the request once and uses it
 * throughout.
 */
#include "server/endpoints/Miner.h"

#include "server/endpoints/MinerCardRecords.h"
#include "server/endpoints/PlayerCredit.h"
#include "server/endpoints/SignedIn.h"
#include "server/endpoints/UserRecord.h"
#include "server/http/EndpointError.h"

namespace Torvane::DevServer {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::int64_t kMaxPage = 2'147'483'647;
constexpr int kMaxPageSize = 100;

struct Page {
    std::int64_t number = 1;
    int size = 1;
};

// Page numbers start at 1, and both values are checked before the size is narrowed to int.
Page PageOf(const EndpointRequest& request) {
    return {request.Integer("page", 1, kMaxPage), static_cast<int>(request.Integer("size", 1, kMaxPageSize))};
}

Json Info(GameServices& services, const EndpointRequest& request, std::int64_t userId) {
    const MinerRules& rules = services.settings.Miner();
    const std::int64_t now = request.UnixSeconds();
    const PlayerState player = services.players.Load(userId, now);
    const Miners::Mine mine = services.miners.Read(userId, now);
    return {{"capacity", rules.capacity},
            {"diamonds", player.diamonds},
            {"income", mine.income},
            {"slots", rules.slots},
            {"ticket", player.ticket}};
}

Json CardSlots(GameServices& services, const EndpointRequest& request, std::int64_t userId) {
    const Miners::Mine mine = services.miners.Read(userId, request.UnixSeconds());
    Json slots = Json::array();
    // Filled with nulls first, so empty slots keep their place and the array's length is the
    // number of slots.
    for (int slot = 1; slot <= services.settings.Miner().slots; ++slot) {
        slots.push_back(nullptr);
    }
    for (const auto& card : mine.mounted) {
        // Slots count from 1 and the array from 0: a card in slot 3 goes to index 2. This relies
        // on mounted cards having a slot of at least 1.
        slots[static_cast<std::size_t>(card.card.slot - 1)] = MinerCardRecords::Card(card, services.pictures);
    }
    return {{"harvest", mine.harvest}, {"slots", slots}};
}

Json Cards(GameServices& services, const EndpointRequest& request, std::int64_t userId) {
    const Page page = PageOf(request);
    const auto quality = static_cast<int>(request.Integer("quality", 0, MinerRules::kQualities));
    const auto level = static_cast<int>(request.Integer("level", 0, services.settings.Miner().levels));
    const std::int64_t now = request.UnixSeconds();
    Json cards = Json::array();
    // The store returns one page of cards as stored; Now then brings each of them to the request's
    // time.
    for (const auto& card : services.miners.Cards(userId, quality, level, page.number, page.size)) {
        cards.push_back(MinerCardRecords::Card(services.miners.Now(card, now), services.pictures));
    }
    return {{"cards", cards}};
}

// Puts the user's card into a slot, in place of the card there. Choosing the slot it is already in
// changes nothing beyond the settlement and returns the card.
Json Mount(GameServices& services, const EndpointRequest& request, std::int64_t userId) {
    const std::int64_t cardId = MinerCardRecords::OwnCard(services, request, userId).id;
    const auto slot = static_cast<int>(request.Integer("slot", 1, services.settings.Miner().slots));
    const std::int64_t now = request.UnixSeconds();
    // The hours worked so far count before anything moves.
    const Miners::Mine mine = services.miners.Settle(userId, now);
    // Read after Settle, which may just have used up the last durability. The copy from before
    // could let a worn-out card through.
    const Miners::Card card = *services.miners.FindCard(cardId);
    if (card.durability == 0) {
        throw EndpointError(ErrorCode::Refused, "This card is worn out, repair it first");
    }
    if (card.slot != slot) {
        // The slot is cleared before the card goes in, so that two cards do not share it. The list
        // comes from the settlement above and holds the cards as they were mounted then.
        for (const auto& mounted : mine.mounted) {
            if (mounted.card.slot == slot) {
                services.miners.Unmount(mounted.card.id);
            }
        }
        services.miners.Mount(card, slot, now);
    }
    return {{"card", MinerCardRecords::CardAt(services, cardId, now)}};
}

Json Receive(GameServices& services, const EndpointRequest& request, std::int64_t userId) {
    const std::int64_t now = request.UnixSeconds();
    const Miners::Mine mine = services.miners.Settle(userId, now);
    // Checked before the receipt is written, so asking too early leaves no empty receipt.
    if (mine.income == 0) {
        throw EndpointError(ErrorCode::Refused, "There is no income to receive yet");
    }
    PlayerState player = services.players.Load(userId, now);
    // The receipt comes first, as the credit names its id as the cause. Both use the amount from
    // the one settlement above, so they agree.
    const std::int64_t receiptId = services.miners.Receive(userId, mine.income, now);
    CreditPlayer(services, player, MovementLedger::Asset::Diamonds, mine.income,
                 {MovementLedger::Reason::Receive, std::to_string(receiptId), now});
    return {{"income", mine.income}, {"diamonds", player.diamonds}};
}

// The ranking is the same for all players, so the user's id is not needed.
Json Rank(GameServices& services, const EndpointRequest& request, std::int64_t /*userId*/) {
    const Page page = PageOf(request);
    Json rank = Json::array();
    // The number of entries on the pages before this one: page 3 of size 20 starts from 40, and
    // the increment below gives its first entry rank 41.
    std::int64_t position = (page.number - 1) * page.size;
    for (const auto& entry : services.miners.Rank(page.number, page.size)) {
        rank.push_back(
            {{"diamonds", entry.received}, {"rank", ++position}, {"user", UserRecord(services, entry.userId)}});
    }
    return {{"rank", rank}};
}

}  // namespace

void AddMinerEndpoints(Router& router, GameServices& services) {
    using Kind = Transaction::Kind;
    AddServiceEndpoint(router, services, "/api/v1/miner/info", Kind::Read, Info);
    AddServiceEndpoint(router, services, "/api/v1/miner/card_slots", Kind::Read, CardSlots);
    AddServiceEndpoint(router, services, "/api/v1/miner/cards", Kind::Read, Cards);
    AddServiceEndpoint(router, services, "/api/v1/miner/mount", Kind::Write, Mount);
    AddServiceEndpoint(router, services, "/api/v1/miner/receive", Kind::Write, Receive);
    AddServiceEndpoint(router, services, "/api/v1/miner/rank", Kind::Read, Rank);
}

}  // namespace Torvane::DevServer
