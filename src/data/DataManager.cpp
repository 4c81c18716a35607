/*
 * Builds the shared store on first use and answers from three places: identity fields fixed in the
 * constructor, memory for the token, configuration and records, and the preferences for what must
 * outlive a run. SetAppConfig has to have been given a value before the support tokens or the game
 * parameters can be read. ClearAccountRecords moves the account generation on, which lets the
 * endpoints recognise replies that belong to the account before.
 */
#include "src/data/DataManager.h"

#include "engine/core/Device.h"
#include "engine/core/Settings.h"
#include "src/utils/UtilsPlayerPrefs.h"

#include <stdexcept>

namespace Torvane::Data {
namespace {

using Utils::UtilsPlayerPrefs;

constexpr const char* kTokenKey = "token";
constexpr const char* kSoundOffKey = "soundOff";
constexpr const char* kTutorialKey = "tutorial";
constexpr const char* kIosReviewVersionKey = "ios_review_ver";

// Yields one piece more than there are commas: "a,,b" gives "a", "" and "b", and an empty text
// gives one empty piece.
std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
        pieces.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

}  // namespace

DataManager& DataManager::Instance() {
    if (!_instance) {
        _instance.reset(new DataManager());
    }
    return *_instance;
}

void DataManager::ResetForTests() { _instance.reset(); }

DataManager::DataManager() {
    const auto& device = Engine::Device::Current();
    const std::string& culture = device.Culture();
    // Without a hyphen find returns npos and substr keeps the whole text, so "en" stays "en".
    _language = culture.substr(0, culture.find('-'));
    _platform = std::string(device.Platform());
    _version = Engine::Settings::Current().GetString("version");
    _deviceID = device.Identifier();
}

std::optional<std::string> DataManager::GetToken() {
    // An empty cached token counts as missing, so the preferences are read again on each call
    // until they hold one.
    if (_token && !_token->empty()) {
        return _token;
    }
    _token = UtilsPlayerPrefs::GetString(kTokenKey);
    return _token;
}

void DataManager::DelteToken() {
    // Both copies have to go, or GetToken would keep answering from the cached one.
    _token.reset();
    UtilsPlayerPrefs::DeleteDesKey(kTokenKey);
}

void DataManager::ClearAccountRecords() {
    UserData.Clear();
    PlayerData.Clear();
    Miner.Clear();
    MinerSlot.Clear();
    WalletInfo.Clear();
    Team.Clear();
    LastGameLogID = 0;
    ++_accountGeneration;
}

void DataManager::SetAppConfig(std::optional<Json> data) { _appConfig = std::move(data); }

std::string DataManager::GetAppConfig(const std::string& key) const {
    if (!_appConfig) {
        throw std::runtime_error("the remote configuration has not arrived; cannot read its entry \"" + key + "\"");
    }
    const auto found = _appConfig->find(key);
    if (found == _appConfig->end()) {
        throw std::runtime_error("the remote configuration has no entry \"" + key + "\"");
    }
    // A string entry comes back without its quotes, while numbers, objects and arrays come back as
    // JSON text, so 5 gives "5"; null gives an empty text.
    if (found->is_string()) {
        return found->get<std::string>();
    }
    return found->is_null() ? std::string() : found->dump();
}

std::vector<std::string> DataManager::GetSupportTokens() const { return SplitAtCommas(GetAppConfig("support-tokens")); }

Model::GameParam DataManager::GetGameParam() const {
    return Model::GameParam::FromJsonText(GetAppConfig("game-param"));
}

std::vector<std::string> DataManager::GetIosReviewVer() const {
    return SplitAtCommas(UtilsPlayerPrefs::GetString(kIosReviewVersionKey).value_or(""));
}

void DataManager::SetSoundOff(bool isOff) {
    OnSoundOffChanged.Raise(isOff);
    UtilsPlayerPrefs::SetBool(kSoundOffKey, isOff);
}

bool DataManager::GetSoundOff() const { return UtilsPlayerPrefs::GetBool(kSoundOffKey); }

void DataManager::SetTutorialDone(int tutorialID) {
    // With 3 stored, 2 or 3 writes nothing and 4 replaces it, so replaying an earlier stage loses
    // no progress.
    if (tutorialID > UtilsPlayerPrefs::GetInt(kTutorialKey)) {
        UtilsPlayerPrefs::SetInt(kTutorialKey, tutorialID);
    }
}

int DataManager::GetTutorialDone() const { return UtilsPlayerPrefs::GetInt(kTutorialKey); }

}  // namespace Torvane::Data
