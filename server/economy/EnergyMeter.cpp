/*
 * Works out energy from the stored points and their moment alone, so no timer has to add points.
 */
#include "server/economy/EnergyMeter.h"

#include <algorithm>

namespace Torvane::DevServer {

EnergyMeter::Reading EnergyMeter::Read(int storedPoints, std::int64_t storedAt, std::int64_t now) const {
    if (storedPoints >= _rules.max) {
        return {storedPoints, now, 0};
    }
    // A clock set back refills nothing rather than taking points away.
    const std::int64_t periods = std::max<std::int64_t>(now - storedAt, 0) / _rules.refillSeconds;
    if (periods >= _rules.max - storedPoints) {
        return {_rules.max, now, 0};
    }
    // Only whole periods move the clock: at 600 s each, 1500 s give 2 points, settled at 1200 and
    // next due at 1800.
    const std::int64_t settledAt = storedAt + periods * _rules.refillSeconds;
    return {storedPoints + static_cast<int>(periods), settledAt, settledAt + _rules.refillSeconds};
}

}  // namespace Torvane::DevServer
