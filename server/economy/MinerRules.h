#pragma once

#include <cstdint>
#include <vector>

namespace Torvane::DevServer {

class SettingsReader;

// The numbers of the miner economy, from the "miner" object of the server's settings file: the
// slots and the capacity of a player's mine, the card kinds by quality and level, and the luck
// box offers.
class MinerRules {
public:
    static constexpr int kQualities = 3;  // Rough, Rare, Epic
    static constexpr int kCardsPerComposition = 6;
    static constexpr std::int64_t kSecondsPerHour = 3600;

    // One kind of card: what it earns an hour, how many hours it lasts, what a point of
    // durability costs to repair, and the fee of combining six of it (0: it is the highest kind).
    struct Kind {
        int id = 0;  // from 1, quality by quality, level by level
        int quality = 1;
        int level = 1;
        int harvest = 1;
        int durability = 1;
        int repairTicketPerPoint = 1;
        int composeFee = 0;
        int picture = 1;  // card-picture-N
    };

    // A luck box: `cardCount` level-1 cards for `ticket` tickets.
    struct Offer {
        int index = 1;
        int cardCount = 1;
        int ticket = 1;
    };

    // Throws ServerSettingsError naming the member that is wrong.
    static MinerRules Read(const SettingsReader& reader);

    // Nothing for a quality or level out of range.
    const Kind* FindKind(int quality, int level) const;
    const Kind& KindOf(int quality, int level) const { return *FindKind(quality, level); }
    // What six cards of `kind` are combined into: a level higher, or the next quality's first
    // level after the last one; nothing for the highest kind.
    const Kind* ComposedFrom(const Kind& kind) const;
    const Offer* FindOffer(std::int64_t index) const;
    // The tickets that restore a card of `kind` from `durability`.
    std::int64_t RepairCost(const Kind& kind, int durability) const {
        return static_cast<std::int64_t>(kind.durability - durability) * kind.repairTicketPerPoint;
    }

    int slots = 6;
    int capacity = 1;  // the most income that waits to be received
    int levels = 1;    // the highest level, the same for every quality
    std::vector<Kind> kinds;
    std::vector<int> drawWeights;  // by quality from 1
    std::vector<Offer> offers;     // by index from 1
};

}  // namespace Torvane::DevServer
