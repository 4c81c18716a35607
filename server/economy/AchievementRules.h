#pragma once

#include "server/economy/RewardType.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Torvane::DevServer {

class SettingsReader;
class WalletRules;

// The lifetime achievements, from the "achievements" list of the server's settings file: each
// counts one thing the player has done since the account began and pays one reward, once.
class AchievementRules {
public:
    // What an achievement counts; the number is its "achievement_type".
    enum class Count : int {
        Games = 1,      // games played to their settlement
        Coins = 2,      // coins that settled games paid
        Draws = 3,      // luck boxes bought
        Syntheses = 4,  // cards composed
        Addresses = 5,  // withdrawal addresses saved, one a network
        Invites = 6,    // friends who joined through the player's invitation
    };

    struct Achievement {
        int id = 0;  // from 1, in order
        Count count = Count::Games;
        std::string title;
        int target = 1;
        RewardType rewardType = RewardType::Diamonds;
        int rewardAmount = 1;
    };

    // Reads `settings`' member "achievements"; throws ServerSettingsError naming the member that
    // is wrong. `wallet` gives the networks an address can be saved for.
    static AchievementRules Read(const SettingsReader& settings, const WalletRules& wallet);

    const Achievement* Find(std::int64_t id) const;

    std::vector<Achievement> achievements;
};

}  // namespace Torvane::DevServer
