#pragma once

#include "server/economy/MinerRules.h"
#include "server/economy/MiningMeter.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Torvane::DevServer {

class Database;
class Rows;

// The players' mines and cards in the store. A mine is stored as it stood at its last
// settlement and read in closed form at any later moment (MiningMeter); a change to its mounted
// cards settles it first, so the count of every card goes on unbroken. Used inside a
// transaction.
class Miners {
public:
    struct Card {
        std::int64_t id = 0;
        std::int64_t userId = 0;
        const MinerRules::Kind* kind = nullptr;
        int durability = 0;            // as stored: at countedFrom for a mounted card
        int slot = 0;                  // from 1; 0 when not mounted
        std::int64_t countedFrom = 0;  // a mounted card's whole hours count from here
    };

    // A card as at a moment: for a mounted one, what its hours since countedFrom made of it.
    struct CardNow {
        Card card;
        MiningMeter::CardReading reading;

        int Durability() const { return card.slot > 0 ? reading.durability : card.durability; }
        std::int64_t NextSettleAt() const { return card.slot > 0 ? reading.nextAt : 0; }
    };

    struct Mine {
        std::int64_t income = 0;       // waiting to be received, capped at the capacity
        std::int64_t received = 0;     // every diamond received so far
        std::vector<CardNow> mounted;  // by slot
        std::int64_t harvest = 0;      // an hour, of the mounted cards that are not worn out
    };

    struct RankEntry {
        std::int64_t userId = 0;
        std::int64_t received = 0;
    };

    Miners(Database& database, const MinerRules& rules) : _database(database), _rules(rules) {}

    Mine Read(std::int64_t userId, std::int64_t now) const;
    // Reads the mine and stores it as read: each mounted card's worked hours and the income.
    Mine Settle(std::int64_t userId, std::int64_t now);

    // Any player's card; nothing for an unknown id.
    std::optional<Card> FindCard(std::int64_t cardId) const;
    CardNow Now(const Card& card, std::int64_t now) const;
    // The player's cards, best first: by quality, then level, from the highest; 0 for any.
    std::vector<Card> Cards(std::int64_t userId, int quality, int level, std::int64_t page, int size) const;

    // A new card at full durability, not mounted; its id.
    std::int64_t AddCard(std::int64_t userId, const MinerRules::Kind& kind);
    void RemoveCard(std::int64_t cardId);
    // Into `slot`, counting from `now`; a card mounted elsewhere moves and keeps its count.
    void Mount(const Card& card, int slot, std::int64_t now);
    void Unmount(std::int64_t cardId);
    // Full durability; a worn-out mounted card starts its count afresh at `now`.
    void Restore(const Card& card, std::int64_t now);
    // Moves the waiting income of a settled mine to the received total, with a receipt; the
    // receipt's id.
    std::int64_t Receive(std::int64_t userId, std::int64_t diamonds, std::int64_t now);
    // Keeps the purchase of a luck box; the draw's id.
    std::int64_t RecordDraw(std::int64_t userId, const MinerRules::Offer& offer, std::int64_t now);

    // Players who have received diamonds, most first, ties by user id.
    std::vector<RankEntry> Rank(std::int64_t page, int size) const;

private:
    Card CardOf(const Rows& rows) const;

    Database& _database;
    const MinerRules& _rules;
};

}  // namespace Torvane::DevServer
