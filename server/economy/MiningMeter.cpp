/*
 * Derives a card's wear and earnings from elapsed time alone, so nothing has to run between
 * readings, and caps the waiting income separately.
 */
#include "server/economy/MiningMeter.h"

#include <algorithm>

namespace Torvane::DevServer {

MiningMeter::CardReading MiningMeter::ReadCard(const MinerRules::Kind& kind, int durability, std::int64_t countedFrom,
                                               std::int64_t now) {
    // A clock set back counts no hours rather than giving durability back.
    const std::int64_t hours = std::max<std::int64_t>(now - countedFrom, 0) / MinerRules::kSecondsPerHour;
    // With durability 3 and 5 whole hours gone, worked is 3: durability drops to 0 and three
    // harvests are earned, yet countedTo still moves on 5 hours.
    const std::int64_t worked = std::min<std::int64_t>(hours, std::max(durability, 0));
    CardReading reading;
    reading.durability = durability - static_cast<int>(worked);
    reading.hours = hours;
    reading.earned = worked * kind.harvest;
    // A part hour is left uncounted here, so it carries over to the next reading.
    reading.countedTo = countedFrom + hours * MinerRules::kSecondsPerHour;
    reading.nextAt = reading.durability > 0 ? reading.countedTo + MinerRules::kSecondsPerHour : 0;
    return reading;
}

std::int64_t MiningMeter::Income(std::int64_t stored, std::int64_t earned, int capacity) {
    return std::min<std::int64_t>(stored + earned, capacity);
}

}  // namespace Torvane::DevServer
