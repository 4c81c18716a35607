#pragma once

#include "server/economy/AchievementRules.h"
#include "server/economy/Economy.h"
#include "server/economy/MinerRules.h"
#include "server/economy/MissionRules.h"
#include "server/economy/TeamRules.h"
#include "server/wallet/WalletRules.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Torvane::DevServer {

// A settings file the server cannot run on; the text names the member and what it expects.
class ServerSettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The newest client version the server offers, as the version check reports it.
struct AppVersion {
    std::string latest;
    int updateType = 1;  // 2: the client must update
    int updateMode = 1;
    std::string channel;
    std::string content;
    std::string url;
    std::int64_t releaseAt = 0;  // Unix seconds
};

// A card of a demo player: mounted in `slot` (0: not mounted) `hours` ago.
struct DemoCard {
    int quality = 1;
    int level = 1;
    int slot = 0;
    int hours = 0;
};

// Where a demo player stands in the game when the server seeds it.
struct DemoProgress {
    int ticket = 0;
    int diamonds = 0;
    int damageLevel = 1;
    int rateLevel = 1;
    int gun = 1;  // in use, and held when bought
    std::vector<DemoCard> cards;
};

// An account of the local identity provider, made at start when its e-mail address is new.
struct IdentityAccountSeed {
    std::string email;
    std::string name;
    std::string picture;               // a URL, or empty
    std::optional<DemoProgress> demo;  // its game account when demo players are seeded
};

struct AccountSettings {
    std::int64_t loginTokenSeconds = 0;
    std::int64_t idTokenSeconds = 0;
    int avatarPictures = 1;  // avatar-1 to avatar-N, for accounts without a picture of their own
    // How long a changing call's reply answers the repeats of its request id.
    std::int64_t keptReplySeconds = 0;
    std::vector<IdentityAccountSeed> identityAccounts;
};

// How the server keeps its SQLite store.
struct StoreSettings {
    // The most page cache the store's connection holds. SQLite keeps every page it has read until
    // the cache is full, so a growing table (the kept replies) fills it to this size.
    int pageCacheKibibytes = 0;
};

// The server's own settings, from one JSON file (assets/devserver/settings.json): the version on
// offer, the invitation address, the tokens the game page totals, the game parameters, the
// accounts' lifetimes, the store's page cache and the numbers of the player and miner economies, of the wallet, of
// teams, of the daily missions and of the lifetime achievements.
class ServerSettings {
public:
    // Throws ServerSettingsError.
    static ServerSettings Load(const std::filesystem::path& file);
    explicit ServerSettings(const nlohmann::ordered_json& document, const std::string& origin = "settings");

    const AppVersion& LatestVersion() const { return _latestVersion; }
    const std::string& ShareUri() const { return _shareUri; }
    const std::vector<std::string>& SupportTokens() const { return _supportTokens; }
    // Checked to hold every member the client's game needs, each within a playable range.
    const nlohmann::ordered_json& GameParam() const { return _gameParam; }
    const AccountSettings& Accounts() const { return _accounts; }
    const StoreSettings& Store() const { return _store; }
    const Economy& GameEconomy() const { return _economy; }
    const MinerRules& Miner() const { return _miner; }
    const WalletRules& Wallet() const { return _wallet; }
    const TeamRules& Team() const { return _team; }
    const MissionRules& Missions() const { return _missions; }
    const AchievementRules& Achievements() const { return _achievements; }

private:
    AppVersion _latestVersion;
    std::string _shareUri;
    std::vector<std::string> _supportTokens;
    nlohmann::ordered_json _gameParam;
    AccountSettings _accounts;
    StoreSettings _store;
    Economy _economy;
    MinerRules _miner;
    WalletRules _wallet;
    TeamRules _team;
    MissionRules _missions;
    AchievementRules _achievements;
};

}  // namespace Torvane::DevServer
