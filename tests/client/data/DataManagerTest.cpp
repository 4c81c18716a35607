/*
 * Checks what DataManager takes from the device, the settings and the preferences, and how it
 * keeps and announces what it is given. Tests reach it through data(), which asks for the instance
 * at each call, because UseCulture resets the manager and a reference kept from before would not
 * be the new one. The order of storing and announcing differs by kind: a cached record is stored
 * first, the sound setting is announced first.
 */
#include "src/data/DataManager.h"
#include "src/utils/UtilsPlayerPrefs.h"
#include "tests/client/ClientTest.h"

#include <stdexcept>

namespace Torvane::Data {
namespace {

using Testing::ClientTest;
using Utils::UtilsPlayerPrefs;
using Texts = std::vector<std::string>;

class DataManagerTest : public ClientTest {
protected:
    DataManager& data() { return DataManager::Instance(); }
};

TEST_F(DataManagerTest, IdentityComesFromTheDeviceAndTheSettings) {
    // The fixture's device has the culture "en-US", of which only the language part is given.
    EXPECT_EQ(data().Language(), "en");
    EXPECT_EQ(data().Platform(), "linuxplayer");
    EXPECT_EQ(data().Version(), settings.GetString("version"));
    EXPECT_EQ(data().DeviceID(), device->Identifier());

    UseCulture("de");
    EXPECT_EQ(data().Language(), "de");
}

TEST_F(DataManagerTest, TheTokenIsReadOnceAndKeptUntilDeleted) {
    // An empty token is not kept: this read finds nothing, yet the next one sees the text stored
    // in between.
    EXPECT_EQ(data().GetToken(), "");
    UtilsPlayerPrefs::SetString("token", "first");
    EXPECT_EQ(data().GetToken(), "first");

    UtilsPlayerPrefs::SetString("token", "second");
    EXPECT_EQ(data().GetToken(), "first");

    // Clears both the stored text and the copy in memory. Otherwise the next read would still give
    // "first".
    data().DelteToken();
    EXPECT_EQ(UtilsPlayerPrefs::GetString("token"), "");
    EXPECT_EQ(data().GetToken(), "");
}

TEST_F(DataManagerTest, TutorialProgressOnlyGrows) {
    EXPECT_EQ(data().GetTutorialDone(), 0);
    data().SetTutorialDone(5);
    // A lower step is ignored, so 3 after 5 leaves 5, while 6 replaces it.
    data().SetTutorialDone(3);
    EXPECT_EQ(data().GetTutorialDone(), 5);
    data().SetTutorialDone(6);
    EXPECT_EQ(data().GetTutorialDone(), 6);
}

TEST_F(DataManagerTest, SoundOffHandlersRunBeforeTheValueIsStored) {
    std::vector<std::pair<bool, bool>> seen;  // the argument, and what the store held then
    auto subscription =
        data().OnSoundOffChanged.Subscribe([&](bool isOff) { seen.emplace_back(isOff, data().GetSoundOff()); });

    data().SetSoundOff(true);
    data().SetSoundOff(false);

    // In each pair the argument is the new value and the store still has the old one, so a handler
    // must go by its argument.
    EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}}));
    EXPECT_FALSE(data().GetSoundOff());
}

TEST_F(DataManagerTest, ACachedRecordIsStoredBeforeItsHandlersHearOfIt) {
    // A view that redraws from the store rather than from the argument must see the new record.
    CachedRecord<int> record;
    std::vector<std::pair<int, int>> seen;  // the argument, and what the store held then
    auto subscription = record.OnChanged.Subscribe(
        [&](const CachedRecord<int>::Pointer& value) { seen.emplace_back(*value, *record.Get()); });

    // The handler dereferences Get(), which would still be null at this first Set if the record
    // were announced before it was stored.
    record.Set(std::make_shared<const int>(1));
    record.Set(std::make_shared<const int>(2));

    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 1}, {2, 2}}));
}

TEST_F(DataManagerTest, ClearingTheAccountForgetsEveryCachedRecordWithoutTellingTheViews) {
    const auto record = [](const char* json) { return nlohmann::ordered_json::parse(json); };
    data().UserData.Set(std::make_shared<const Model::UserData>(record(
        R"({"user":{"avatar":"","nickname":"Ann","id":7},"user_assets":{"ticket":1,"diamonds":2,"energy":3},"invite_code":"ANN7","address_map":{}})")));
    data().WalletInfo.Set(
        std::make_shared<const Model::PlayerWalletInfo>(record(R"({"token_list":[],"withdraw_times":0})")));
    data().LastGameLogID = 41;
    int told = 0;
    // Subscribed after the records were filled, so the count covers only what the clearing does.
    const auto subscription = data().OnUserDetailChanged.Subscribe([&](const auto&) { ++told; });
    const auto before = data().AccountGeneration();

    data().ClearAccountRecords();

    EXPECT_EQ(data().UserData.Get(), nullptr);
    EXPECT_EQ(data().PlayerData.Get(), nullptr);
    EXPECT_EQ(data().WalletInfo.Get(), nullptr);
    EXPECT_EQ(data().Miner.Get(), nullptr);
    EXPECT_EQ(data().MinerSlot.Get(), nullptr);
    EXPECT_EQ(data().Team.Get(), nullptr);
    EXPECT_EQ(data().LastGameLogID, 0);
    EXPECT_EQ(told, 0);
    // The higher generation is how a reply still on its way is known to belong to the former
    // account, and is not stored.
    EXPECT_GT(data().AccountGeneration(), before);
}

TEST_F(DataManagerTest, ConfigurationEntriesAreReadAsTextsAndSupportTokensSplitAtEveryComma) {
    // Reading an entry throws both before any configuration is set and, further down, when the
    // configuration lacks it.
    EXPECT_THROW(data().GetAppConfig("share_uri"), std::runtime_error);

    data().SetAppConfig(Json{{"share_uri", "https://torvane.test/i/"}, {"level", 3}, {"support-tokens", "usdt,,weth"}});
    EXPECT_EQ(data().GetAppConfig("share_uri"), "https://torvane.test/i/");
    EXPECT_EQ(data().GetAppConfig("level"), "3");
    EXPECT_THROW(data().GetAppConfig("game-param"), std::runtime_error);
    EXPECT_EQ(data().GetSupportTokens(), (Texts{"usdt", "", "weth"}));

    // A text with n commas gives n + 1 pieces, and empty ones are kept: the empty text gives one
    // empty piece, and ",usdt," gives three.
    for (const auto& [text, pieces] :
         {std::pair<std::string, Texts>{"usdt", {"usdt"}}, std::pair<std::string, Texts>{"", {""}},
          std::pair<std::string, Texts>{",usdt,", {"", "usdt", ""}}}) {
        data().SetAppConfig(Json{{"support-tokens", text}});
        EXPECT_EQ(data().GetSupportTokens(), pieces) << text;
    }
}

TEST_F(DataManagerTest, IosReviewVersionsAreOneEmptyTextUntilStored) {
    // An absent preference reads as the empty text, which splits into one empty piece, so callers
    // do not get an empty list here.
    EXPECT_EQ(data().GetIosReviewVer(), Texts{""});
    UtilsPlayerPrefs::SetString("ios_review_ver", "1.0.1,1.0.2");
    EXPECT_EQ(data().GetIosReviewVer(), (Texts{"1.0.1", "1.0.2"}));
}

}  // namespace
}  // namespace Torvane::Data
