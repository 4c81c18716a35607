/*
 * Reads the achievements from the settings and finds them by id. Read makes each id equal the
 * entry's place in the list, counted from 1, and Find relies on this to turn an id into an index.
 * The list is public, so reordering it or removing entries after Read would make Find return the
 * wrong achievement.
 */
#include "server/economy/AchievementRules.h"

#include "server/SettingsReader.h"
#include "server/wallet/WalletRules.h"

#include <array>
#include <set>
#include <string_view>
#include <utility>

namespace Torvane::DevServer {
namespace {

constexpr int kMostAchievements = 50;

constexpr std::array<std::pair<std::string_view, AchievementRules::Count>, 6> kAchievementCounts = {{
    {"games", AchievementRules::Count::Games},
    {"coins", AchievementRules::Count::Coins},
    {"draws", AchievementRules::Count::Draws},
    {"syntheses", AchievementRules::Count::Syntheses},
    {"addresses", AchievementRules::Count::Addresses},
    {"invites", AchievementRules::Count::Invites},
}};

// A player saves at most one withdrawal address a network.
int NetworkCount(const WalletRules& wallet) {
    // A set, because several tokens can share a network: two tokens on the same chainNet count as
    // one.
    std::set<std::string> names;
    for (const auto& token : wallet.tokens) {
        for (const auto& network : token.networks) {
            names.insert(network.chainNet);
        }
    }
    return static_cast<int>(names.size());
}

}  // namespace

AchievementRules AchievementRules::Read(const SettingsReader& settings, const WalletRules& wallet) {
    AchievementRules rules;
    const auto entries = settings.Objects("achievements");
    if (entries.empty() || entries.size() > kMostAchievements) {
        settings.Refuse("achievements", "a list of 1 to " + std::to_string(kMostAchievements) + " achievements");
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const SettingsReader& entry = entries[i];
        const int id = static_cast<int>(i) + 1;
        // The same value as lower and upper bound leaves one id to accept: the third entry, with i
        // at 2, must say 3.
        Achievement achievement{.id = entry.Small("id", id, id),
                                .count = entry.OneOf("count", kAchievementCounts),
                                .title = entry.Text("title"),
                                .target = entry.Small("target", 1, 1'000'000'000),
                                .rewardType = ReadRewardType(entry, "reward_type"),
                                .rewardAmount = entry.Small("reward_amount", 1, 1'000'000)};
        // Progress on this count is the number of saved addresses, so with three networks a target
        // of 4 could never be reached.
        if (achievement.count == Count::Addresses && achievement.target > NetworkCount(wallet)) {
            entry.Refuse("target", "at most the wallet's networks (" + std::to_string(NetworkCount(wallet)) +
                                       "): one address is saved a network");
        }
        rules.achievements.push_back(std::move(achievement));
    }
    return rules;
}

const AchievementRules::Achievement* AchievementRules::Find(std::int64_t id) const {
    // With 5 achievements, ids 1 to 5 give indexes 0 to 4, while 0 and 6 give null. The pointer is
    // into the vector and is valid until that changes.
    return id >= 1 && id <= static_cast<std::int64_t>(achievements.size())
               ? &achievements[static_cast<std::size_t>(id - 1)]
               : nullptr;
}

}  // namespace Torvane::DevServer
