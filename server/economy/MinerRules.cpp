/*
 * Reads the miner settings into tables and finds entries in them by arithmetic instead of
 * searching. Read insists that qualities, levels and offers stand in order without gaps, and
 * FindKind, ComposedFrom and FindOffer depend on that order to turn numbers into positions. The
 * pointers they return lead into this object's own vectors, so they hold only while it lives and
 * its lists stay unchanged.
 */
#include "server/economy/MinerRules.h"

#include "server/SettingsReader.h"

namespace Torvane::DevServer {
namespace {

constexpr int kMostLevels = 20;
constexpr int kMostCardsPerBox = 100;

}  // namespace

MinerRules MinerRules::Read(const SettingsReader& reader) {
    MinerRules rules;
    rules.slots = reader.Small("slots", 1, 24);
    rules.capacity = reader.Small("capacity", 1);
    const int pictures = reader.Small("card_pictures", 1, 1000);

    const auto qualities = reader.Objects("qualities");
    // The loop below indexes this list without a further check, so it counts on Refuse not
    // returning.
    if (qualities.size() != kQualities) {
        reader.Refuse("qualities", "a list of the three qualities Rough, Rare and Epic");
    }
    int totalWeight = 0;
    for (int quality = 1; quality <= kQualities; ++quality) {
        const SettingsReader& entry = qualities[static_cast<std::size_t>(quality - 1)];
        // A range of a single value makes the entry's number match its position; the result itself
        // is not needed.
        entry.Small("quality", quality, quality);
        rules.drawWeights.push_back(entry.Small("draw_weight", 0, 1'000'000));
        totalWeight += rules.drawWeights.back();
        const auto levels = entry.Objects("levels");
        // The first quality sets the number of levels and the others must match it, because
        // FindKind uses one row length for all of them.
        if (quality == 1) {
            if (levels.empty() || levels.size() > kMostLevels) {
                entry.Refuse("levels", "a list of 1 to " + std::to_string(kMostLevels) + " levels");
            }
            rules.levels = static_cast<int>(levels.size());
        } else if (static_cast<int>(levels.size()) != rules.levels) {
            entry.Refuse("levels",
                         "a list of " + std::to_string(rules.levels) + " levels, as many as the first quality's");
        }
        for (int level = 1; level <= rules.levels; ++level) {
            const SettingsReader& kindEntry = levels[static_cast<std::size_t>(level - 1)];
            const bool highest = quality == kQualities && level == rules.levels;
            // The id is the position in `kinds` plus 1: with 5 levels, quality 2 at level 3
            // follows 7 other kinds and gets id 8.
            Kind kind{.id = static_cast<int>(rules.kinds.size()) + 1,
                      .quality = quality,
                      .level = level,
                      .harvest = kindEntry.Small("harvest", 1, 1'000'000),
                      .durability = kindEntry.Small("durability", 1, 1'000'000),
                      .repairTicketPerPoint = kindEntry.Small("repair_ticket_per_point", 1, 1'000'000),
                      .composeFee = 0,
                      .picture = kindEntry.Small("picture", 1, pictures)};
            // Every other kind must have a fee of at least 1, so a fee of 0 marks the highest kind
            // and no other.
            if (highest && kindEntry.Has("compose_fee")) {
                kindEntry.Refuse("compose_fee", "absent: the highest card of all cannot be combined");
            }
            if (!highest) {
                kind.composeFee = kindEntry.Small("compose_fee", 1);
            }
            rules.kinds.push_back(kind);
        }
    }
    // Single weights may be 0, which keeps a quality out of the draw, but with all of them at 0
    // there would be nothing to draw.
    if (totalWeight == 0) {
        reader.Refuse("qualities", "a list where at least one quality has a draw_weight above 0");
    }

    const auto offers = reader.Objects("draw_offers");
    if (offers.empty()) {
        reader.Refuse("draw_offers", "a list of at least one luck box");
    }
    for (std::size_t i = 0; i < offers.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        rules.offers.push_back({.index = offers[i].Small("index", index, index),
                                .cardCount = offers[i].Small("card_count", 1, kMostCardsPerBox),
                                .ticket = offers[i].Small("ticket", 1)});
    }
    return rules;
}

const MinerRules::Kind* MinerRules::FindKind(int quality, int level) const {
    if (quality < 1 || quality > kQualities || level < 1 || level > levels) {
        return nullptr;
    }
    // With 5 levels, quality 2 at level 3 is at (2 - 1) * 5 + 3 - 1 = 7.
    return &kinds[static_cast<std::size_t>((quality - 1) * levels + level - 1)];
}

const MinerRules::Kind* MinerRules::ComposedFrom(const Kind& kind) const {
    // Kinds stand in order of worth, so the next one is the result.
    if (kind.id >= static_cast<int>(kinds.size())) {
        return nullptr;
    }
    // Ids start at 1 and positions at 0, so a kind's id is the position of the next kind: with 5
    // levels, id 5 (quality 1, level 5) leads to position 5, which is quality 2, level 1.
    return &kinds[static_cast<std::size_t>(kind.id)];
}

const MinerRules::Offer* MinerRules::FindOffer(std::int64_t index) const {
    // The check is made on the full 64-bit number, before any cast could cut it down to a valid
    // one.
    if (index < 1 || index > static_cast<std::int64_t>(offers.size())) {
        return nullptr;
    }
    return &offers[static_cast<std::size_t>(index - 1)];
}

}  // namespace Torvane::DevServer
