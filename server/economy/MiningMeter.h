#pragma once

#include "server/economy/MinerRules.h"

#include <cstdint>
#include <vector>

namespace Torvane::DevServer {

// The miner as stored, read at a later moment in closed form: a mounted card with durability d,
// counting from m, has after h whole hours since m worked min(h, d) of them, earning its
// harvest for each and wearing a point of durability for each. The income waiting is what was
// stored plus what the cards earned since, capped at the capacity (hours worked while it is full
// are lost, and still wear the cards). The cost is the same after a year as after an hour.
class MiningMeter {
public:
    struct CardReading {
        int durability = 0;          // left at the reading
        std::int64_t hours = 0;      // whole hours since the count began
        std::int64_t earned = 0;     // harvest × the hours worked
        std::int64_t nextAt = 0;     // when the next whole hour ends; 0 when worn out
        std::int64_t countedTo = 0;  // the last whole hour: where the count goes on from
    };

    static CardReading ReadCard(const MinerRules::Kind& kind, int durability, std::int64_t countedFrom,
                                std::int64_t now);
    // The income waiting after `earned` more on top of `stored`.
    static std::int64_t Income(std::int64_t stored, std::int64_t earned, int capacity);
};

}  // namespace Torvane::DevServer
