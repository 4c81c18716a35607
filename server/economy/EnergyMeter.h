#pragma once

#include "server/economy/Economy.h"

#include <cstdint>

namespace Torvane::DevServer {

// Energy as stored (the points at a moment) read at a later moment: one point more for each
// whole refill period since, up to the maximum. Points above the maximum (from a video) stay but
// do not refill; at or above the maximum the refill clock starts afresh from the reading.
class EnergyMeter {
public:
    struct Reading {
        int points = 0;
        std::int64_t settledAt = 0;  // the moment `points` stands for
        std::int64_t nextAt = 0;     // when the next point is due; 0 when full
    };

    explicit EnergyMeter(const Economy::Energy& rules) : _rules(rules) {}

    Reading Read(int storedPoints, std::int64_t storedAt, std::int64_t now) const;

private:
    Economy::Energy _rules;
};

}  // namespace Torvane::DevServer
