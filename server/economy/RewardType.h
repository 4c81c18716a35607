#pragma once

#include "server/economy/MovementLedger.h"

#include <cstdint>
#include <string_view>

namespace Torvane::DevServer {

class SettingsReader;

// What a single reward pays (a friend's join, an achievement), as "reward_type" sends it: the
// client's asset numbers.
enum class RewardType : int { Ticket = 2, Energy = 4, Diamonds = 5 };

// The settings member `name`; throws ServerSettingsError for another number.
RewardType ReadRewardType(const SettingsReader& reader, std::string_view name);
MovementLedger::Asset AssetOf(RewardType type);

}  // namespace Torvane::DevServer
