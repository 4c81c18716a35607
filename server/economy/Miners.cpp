/*
 * Stores mines and cards, and works out what the hours since the last settlement have changed.
 * CardOf turns a row into a Card, Now brings it up to a moment, Read adds up the mounted cards,
 * and Settle writes that result back. Mount, Unmount, Restore and Receive change only the stored
 * values, so a mine must be settled, in the same transaction, before they touch its mounted cards
 * or its income; otherwise the hours since then are lost or counted wrongly.
 */
#include "server/economy/Miners.h"

#include "server/store/Database.h"

#include <stdexcept>

namespace Torvane::DevServer {
namespace {

// CardOf reads these columns by position, so the two must change together.
constexpr std::string_view kCardColumns = "id, user_id, quality, level, durability, slot, counted_from";

}  // namespace

Miners::Card Miners::CardOf(const Rows& rows) const {
    const MinerRules::Kind* kind = _rules.FindKind(static_cast<int>(rows.Int(2)), static_cast<int>(rows.Int(3)));
    // A stored card can outlast its kind when the settings are changed to fewer levels. The Card
    // returned below points into the rules, so they must outlive it.
    if (kind == nullptr) {
        throw std::runtime_error("card " + std::to_string(rows.Int(0)) + " is of a kind the settings do not have");
    }
    return {rows.Int(0),
            rows.Int(1),
            kind,
            static_cast<int>(rows.Int(4)),
            static_cast<int>(rows.OptionalInt(5).value_or(0)),
            rows.OptionalInt(6).value_or(0)};
}

Miners::CardNow Miners::Now(const Card& card, std::int64_t now) const {
    // A card that is not mounted does not wear, so its stored durability holds at any moment.
    if (card.slot == 0) {
        return {card, {.durability = card.durability}};
    }
    return {card, MiningMeter::ReadCard(*card.kind, card.durability, card.countedFrom, now)};
}

Miners::Mine Miners::Read(std::int64_t userId, std::int64_t now) const {
    Mine mine;
    {
        auto rows = _database.Select("SELECT income, received FROM miners WHERE user_id = ?1", userId);
        // A player without a row yet has an income and a received total of 0.
        if (rows.Next()) {
            mine.income = rows.Int(0);
            mine.received = rows.Int(1);
        }
    }
    std::int64_t earned = 0;
    auto rows = _database.Select("SELECT " + std::string(kCardColumns) +
                                     " FROM miner_cards WHERE user_id = ?1 AND slot IS NOT NULL ORDER BY slot",
                                 userId);
    while (rows.Next()) {
        CardNow card = Now(CardOf(rows), now);
        earned += card.reading.earned;
        // A worn-out card stays in the list and still brings what it earned before it gave out,
        // but it adds nothing to the harvest to come.
        if (card.reading.durability > 0) {
            mine.harvest += card.card.kind->harvest;
        }
        mine.mounted.push_back(card);
    }
    mine.income = MiningMeter::Income(mine.income, earned, _rules.capacity);
    return mine;
}

Miners::Mine Miners::Settle(std::int64_t userId, std::int64_t now) {
    Mine mine = Read(userId, now);
    for (CardNow& card : mine.mounted) {
        card.card.durability = card.reading.durability;
        // The count goes on from the end of the hours already counted, not from `now`, so an hour
        // under way is not lost.
        card.card.countedFrom = card.reading.countedTo;
        _database.Execute("UPDATE miner_cards SET durability = ?2, counted_from = ?3 WHERE id = ?1", card.card.id,
                          card.card.durability, card.card.countedFrom);
        // Read again from the new start; the old reading would still show the earnings that have
        // just gone into the income.
        card = Now(card.card, now);
    }
    // The first settlement creates the player's row; later ones replace the income and leave the
    // received total alone.
    _database.Execute(
        "INSERT INTO miners (user_id, income, received) VALUES (?1, ?2, 0) "
        "ON CONFLICT (user_id) DO UPDATE SET income = excluded.income",
        userId, mine.income);
    return mine;
}

std::optional<Miners::Card> Miners::FindCard(std::int64_t cardId) const {
    auto rows = _database.Select("SELECT " + std::string(kCardColumns) + " FROM miner_cards WHERE id = ?1", cardId);
    if (!rows.Next()) {
        return std::nullopt;
    }
    return CardOf(rows);
}

// Pages count from 1: page 3 of size 20 skips 40 cards. The id as last sort key keeps equal cards
// in a fixed order, so pages do not overlap.
std::vector<Miners::Card> Miners::Cards(std::int64_t userId, int quality, int level, std::int64_t page,
                                        int size) const {
    std::vector<Card> cards;
    auto rows = _database.Select("SELECT " + std::string(kCardColumns) +
                                     " FROM miner_cards WHERE user_id = ?1 AND (?2 = 0 OR quality = ?2) AND "
                                     "(?3 = 0 OR level = ?3) ORDER BY quality DESC, level DESC, id LIMIT ?4 OFFSET ?5",
                                 userId, quality, level, size, (page - 1) * size);
    while (rows.Next()) {
        cards.push_back(CardOf(rows));
    }
    return cards;
}

std::int64_t Miners::AddCard(std::int64_t userId, const MinerRules::Kind& kind) {
    _database.Execute("INSERT INTO miner_cards (user_id, quality, level, durability) VALUES (?1, ?2, ?3, ?4)", userId,
                      kind.quality, kind.level, kind.durability);
    return _database.LastInsertId();
}

void Miners::RemoveCard(std::int64_t cardId) { _database.Execute("DELETE FROM miner_cards WHERE id = ?1", cardId); }

// A mounted card's count is written back from `card`, so it must be the card as now stored. A copy
// from before Settle would turn the count back and have the same hours counted twice.
void Miners::Mount(const Card& card, int slot, std::int64_t now) {
    _database.Execute("UPDATE miner_cards SET slot = ?2, counted_from = ?3 WHERE id = ?1", card.id, slot,
                      card.slot > 0 ? card.countedFrom : now);
}

void Miners::Unmount(std::int64_t cardId) {
    _database.Execute("UPDATE miner_cards SET slot = NULL, counted_from = NULL WHERE id = ?1", cardId);
}

void Miners::Restore(const Card& card, std::int64_t now) {
    std::optional<std::int64_t> countedFrom;
    if (card.slot > 0) {
        // A worn-out card has stood idle since its last hour; with the old start, those idle hours
        // would count as work once it is repaired. A card that is not mounted keeps no start at
        // all.
        countedFrom = card.durability == 0 ? now : card.countedFrom;
    }
    _database.Execute("UPDATE miner_cards SET durability = ?2, counted_from = ?3 WHERE id = ?1", card.id,
                      card.kind->durability, countedFrom);
}

// The amount is not compared with the income here, so the caller passes no more than the settled
// mine holds.
std::int64_t Miners::Receive(std::int64_t userId, std::int64_t diamonds, std::int64_t now) {
    _database.Execute("UPDATE miners SET income = income - ?2, received = received + ?2 WHERE user_id = ?1", userId,
                      diamonds);
    _database.Execute("INSERT INTO miner_receipts (user_id, diamonds, received_at) VALUES (?1, ?2, ?3)", userId,
                      diamonds, now);
    return _database.LastInsertId();
}

// The price and card count are stored beside the offer's index, so the record stays true when the
// settings change the offer.
std::int64_t Miners::RecordDraw(std::int64_t userId, const MinerRules::Offer& offer, std::int64_t now) {
    _database.Execute(
        "INSERT INTO miner_draws (user_id, offer, ticket, card_count, drawn_at) VALUES (?1, ?2, ?3, ?4, ?5)", userId,
        offer.index, offer.ticket, offer.cardCount, now);
    return _database.LastInsertId();
}

std::vector<Miners::RankEntry> Miners::Rank(std::int64_t page, int size) const {
    std::vector<RankEntry> entries;
    auto rows = _database.Select(
        "SELECT user_id, received FROM miners WHERE received > 0 ORDER BY received DESC, user_id LIMIT ?1 OFFSET ?2",
        size, (page - 1) * size);
    while (rows.Next()) {
        entries.push_back({rows.Int(0), rows.Int(1)});
    }
    return entries;
}

}  // namespace Torvane::DevServer
