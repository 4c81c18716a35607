/*
 * Reads a reward type from the settings, refusing numbers outside the enum, and maps it to the
 * ledger's asset so that a reward can be credited.
 */
#include "server/economy/RewardType.h"

#include "server/SettingsReader.h"

namespace Torvane::DevServer {

RewardType ReadRewardType(const SettingsReader& reader, std::string_view name) {
    const int type = reader.Small(name, 2, 5);
    // The range 2 to 5 still lets 3 through, which is no reward type, so the named values are
    // checked as well.
    if (type != static_cast<int>(RewardType::Ticket) && type != static_cast<int>(RewardType::Energy) &&
        type != static_cast<int>(RewardType::Diamonds)) {
        reader.Refuse(name, "2 (tickets), 4 (energy) or 5 (diamonds)");
    }
    return static_cast<RewardType>(type);
}

MovementLedger::Asset AssetOf(RewardType type) {
    switch (type) {
        case RewardType::Ticket: return MovementLedger::Asset::Ticket;
        case RewardType::Energy: return MovementLedger::Asset::Energy;
        // Leaves the switch for the return below, so the function returns a value on every path.
        case RewardType::Diamonds: break;
    }
    return MovementLedger::Asset::Diamonds;
}

}  // namespace Torvane::DevServer
