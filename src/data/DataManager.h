#pragma once

#include "engine/core/Event.h"
#include "src/data/CachedRecord.h"
#include "src/model/GameParam.h"
#include "src/model/MinerData.h"
#include "src/model/MinerSlot.h"
#include "src/model/PlayerData.h"
#include "src/model/PlayerWalletInfo.h"
#include "src/model/TeamInfo.h"
#include "src/model/UserData.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Torvane::Data {

// The client's one store of shared state: the identity sent with every request, the login token,
// the remote configuration, the local settings, and the player's records as the server last sent
// them. Made on first use from the engine's device and settings; it lives as long as the process.
class DataManager {
public:
    using Json = nlohmann::ordered_json;

    static DataManager& Instance();
    // Test fixtures only: the next Instance() makes a fresh one.
    static void ResetForTests();

    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;

    // The culture's language, "en" for en-US, sent as "lang".
    const std::string& Language() const { return _language; }
    // The engine's lower-case platform name, sent as "platform".
    const std::string& Platform() const { return _platform; }
    const std::string& Version() const { return _version; }
    const std::string& DeviceID() const { return _deviceID; }

    // The cached login token, else the stored one: an empty text when none is stored, nothing
    // when the stored one cannot be read.
    std::optional<std::string> GetToken();
    void DelteToken();

    void SetAppConfig(std::optional<Json> data);
    // The configuration entry as text. Throws std::runtime_error before the configuration has
    // arrived, after a reply without one, or when it has no such entry.
    std::string GetAppConfig(const std::string& key) const;
    // The "support-tokens" entry split at every comma, untrimmed, empty pieces kept.
    std::vector<std::string> GetSupportTokens() const;
    // A new GameParam from the "game-param" entry on every call. Throws like GetAppConfig, and
    // Model::FormatError for a text that is no valid game-param object.
    Model::GameParam GetGameParam() const;
    // The "ios_review_ver" preference split at every comma; one empty text when none is stored.
    std::vector<std::string> GetIosReviewVer() const;

    // Raises OnSoundOffChanged before storing, so a handler still reads the previous value.
    void SetSoundOff(bool isOff);
    bool GetSoundOff() const;
    // Stores the tutorial stage only when it is further than the stored one.
    void SetTutorialDone(int tutorialID);
    int GetTutorialDone() const;

    Engine::Event<bool> OnSoundOffChanged;

    // The user's account, set by HttpApi::UserInfo.
    CachedRecord<Model::UserData> UserData;
    Engine::Event<const CachedRecord<Model::UserData>::Pointer&>& OnUserDetailChanged = UserData.OnChanged;
    // The player's game state, set by HttpApi::PlayerInfo.
    CachedRecord<Model::PlayerData> PlayerData;
    Engine::Event<const CachedRecord<Model::PlayerData>::Pointer&>& OnPlayerDataChanged = PlayerData.OnChanged;
    // The miner's income, capacity and tickets, set by HttpApi::MinerInfo.
    CachedRecord<Model::MinerData> Miner;
    Engine::Event<const CachedRecord<Model::MinerData>::Pointer&>& OnMinerDataChanged = Miner.OnChanged;
    // The miner slots with their cards, set by HttpApi::MinerCardSlots.
    CachedRecord<Model::MinerSlot> MinerSlot;
    Engine::Event<const CachedRecord<Model::MinerSlot>::Pointer&>& OnMinerSlotChanged = MinerSlot.OnChanged;
    // The token wallet, set by HttpApi::WalletInfo.
    CachedRecord<Model::PlayerWalletInfo> WalletInfo;
    Engine::Event<const CachedRecord<Model::PlayerWalletInfo>::Pointer&>& OnWalletInfoChanged = WalletInfo.OnChanged;

    // The player's team and the invitation rules, set by HttpApi::TeamInfo.
    CachedRecord<Model::TeamInfo> Team;
    Engine::Event<const CachedRecord<Model::TeamInfo>::Pointer&>& OnTeamInfoChanged = Team.OnChanged;

    // The game log of the last game started, which its settlement names; 0 until one starts.
    std::int64_t LastGameLogID = 0;

    // Forgets every record cached for the signed-in account (a new cache is added here too), so
    // that the next account to sign in shares nothing with this one. The views are not told.
    void ClearAccountRecords();
    // Grows with every ClearAccountRecords: a reply whose request went out before it belongs to the
    // account forgotten, and the endpoints no longer store it.
    std::uint64_t AccountGeneration() const { return _accountGeneration; }

private:
    DataManager();

    static inline std::unique_ptr<DataManager> _instance;

    std::optional<Json> _appConfig;
    std::optional<std::string> _token;
    std::string _language;
    std::string _platform;
    std::string _version;
    std::string _deviceID;
    std::uint64_t _accountGeneration = 0;
};

}  // namespace Torvane::Data
