/*
 * Checks the game and advert requests of HttpApi: the exact members each one sends, and what their
 * replies leave in DataManager. Sent does the common work for the first kind, as it queues an
 * empty accepted reply, runs one operation and returns the decrypted parameters without the common
 * members. The other tests queue their own replies, which the fake client hands out in the order
 * they were pushed.
 */
#include "src/data/DataManager.h"
#include "src/data/HttpApi.h"
#include "src/utils/UtilsPlayerPrefs.h"
#include "tests/client/ClientTest.h"

#include <gmock/gmock.h>

#include <functional>

namespace Torvane::Data {
namespace {

using Engine::WebResponse;
using Testing::ClientTest;
using ::testing::EndsWith;
using Utils::UtilsPlayerPrefs;

class HttpApiGameTest : public ClientTest {
protected:
    // The base fixture is complete by now, so the preferences exist, and the token is in place
    // before a request reads it.
    HttpApiGameTest() { UtilsPlayerPrefs::SetString("token", "tk-1"); }

    // The plain parameters the operation sent, without the envelope's members.
    Json Sent(const std::function<Engine::Task<HttpApi::Reply>()>& operation, const std::string& path) {
        web.Push(EncryptedReply(Json::object()));
        auto task = operation();
        EXPECT_TRUE(Await(task).has_value()) << path;
        // The client keeps the requests of the whole test, and Sent runs several times in one, so
        // the latest is the one to read.
        const auto& request = web.Requests().back();
        EXPECT_THAT(request.url, EndsWith(path));
        Json plain = PlainParameters(request);
        // These members depend on the time, the device or the single request. Erasing them keeps
        // the order of the rest, so the dump can be compared as a fixed text.
        for (const char* member : {"ts", "platform", "version", "deviceID", "lang", "request_id"}) {
            plain.erase(member);
        }
        return plain;
    }
};

TEST_F(HttpApiGameTest, OperationsSendTheirMembersInOrderWithTheTokenLast) {
    // The log id is 2^53 + 1, which a double cannot hold: passing through one would turn ...993
    // into ...992.
    const Model::GameSettleRequest settlement{
        .GameLogID = 9'007'199'254'740'993, .Coin = 120, .Tokens = {{.Symbol = "usdt", .Balance = 0.5}}};
    EXPECT_EQ(Sent([] { return HttpApi::BuyEquipment(4, nullptr); }, "/api/v1/game/buy_equipment").dump(),
              R"({"equipment_id":4,"token":"tk-1"})");
    EXPECT_EQ(Sent([] { return HttpApi::EquipmentEquip(5, nullptr); }, "/api/v1/game/equipment_equip").dump(),
              R"({"equipment_id":5,"token":"tk-1"})");
    EXPECT_EQ(Sent([] { return HttpApi::ExchangeEnergy("ad-9", nullptr); }, "/api/v1/game/exchange_energy").dump(),
              R"({"ad_id":"ad-9","token":"tk-1"})");
    // The log id is the first argument but the second member sent.
    EXPECT_EQ(Sent([] { return HttpApi::ExchangeDiamond(9'007'199'254'740'993, "ad-9", nullptr); },
                   "/api/v1/game/exchange_diamond")
                  .dump(),
              R"({"ad_id":"ad-9","game_log_id":9007199254740993,"token":"tk-1"})");
    // The message puts "coin" before "game_log_id", although the structure declares GameLogID
    // first.
    EXPECT_EQ(
        Sent([&] { return HttpApi::GameSettle(settlement, nullptr); }, "/api/v1/game/game_settle").dump(),
        R"({"coin":120,"game_log_id":9007199254740993,"tokens":[{"symbol":"usdt","balance":0.5}],"token":"tk-1"})");
    EXPECT_EQ(Sent([] { return HttpApi::DamageSkillLevelUp(nullptr); }, "/api/v1/game/damage_levelup").dump(),
              R"({"token":"tk-1"})");
}

TEST_F(HttpApiGameTest, StartGameKeepsTheNewLogIdExactlyAndZeroWhenTheReplyHasNone) {
    struct Case {
        const char* name;
        WebResponse response;
        std::int64_t logId;
    };
    // The cases share one DataManager and depend on their order. The refused reply leaves the
    // ...995 of the case before it, while an accepted reply without an id sets 0.
    const std::vector<Case> cases = {
        {"number", EncryptedReply({{"log_id", 9'007'199'254'740'993}}), 9'007'199'254'740'993},
        {"text", EncryptedReply({{"log_id", "9007199254740995"}}), 9'007'199'254'740'995},
        {"refused", EncryptedReply(Json::object(), 6, "no energy"), 9'007'199'254'740'995},
        {"no log id", EncryptedReply({{"energy", 2}}), 0},
    };
    for (const auto& [name, response, logId] : cases) {
        web.Push(response);
        auto task = HttpApi::StartGame(nullptr);
        Await(task);
        EXPECT_EQ(DataManager::Instance().LastGameLogID, logId) << name;
    }
}

TEST_F(HttpApiGameTest, APlayerRecordThatCannotBeReadFailsAndLeavesTheCacheAndItsEventAlone) {
    int announced = 0;
    auto subscription = DataManager::Instance().OnPlayerDataChanged.Subscribe(
        [&](const CachedRecord<Model::PlayerData>::Pointer&) { ++announced; });
    // The reply is accepted, but its empty "asset" cannot be read. The record is built before
    // anything is stored, so the failure comes before the cache or its handlers are reached.
    web.Push(EncryptedReply({{"id", 1}, {"asset", Json::object()}}));

    auto task = HttpApi::PlayerInfo(nullptr);
    loop().RunUntil([&] { return task.IsDone(); }, 60);

    EXPECT_THROW(task.Result(), Model::FormatError);
    EXPECT_EQ(DataManager::Instance().PlayerData.Get(), nullptr);
    EXPECT_EQ(announced, 0);
}

TEST_F(HttpApiGameTest, TheAdvertCallbacksSendTheTokenWhateverItIsAndYieldTheTransportsResult) {
    // Removes the token the fixture stored. The request must still go out, with an empty "token"
    // member.
    DataManager::Instance().DelteToken();
    web.Push(EncryptedReply({{"granted", true}}));
    web.Push(WebResponse::Reply(403, "refused"));

    auto played = HttpApi::ADVideoPlay(R"({"adsource_id":"a1"})", nullptr);
    auto clicked = HttpApi::ADVideoClick(R"({"adsource_id":"a1"})", nullptr);
    // Both operations are under way before the loop runs, so the first reply goes to the play
    // callback and the 403 to the click.
    loop().RunUntil([&] { return played.IsDone() && clicked.IsDone(); }, 60);

    // The result is the whole reply, with "data" already decrypted in place of its "enc" form.
    EXPECT_EQ(played.Result()->at("data"), (Json{{"granted", true}}));
    EXPECT_EQ(clicked.Result(), std::nullopt);
    EXPECT_TRUE(LogContains(R"(Developer ADVideoPlay req->{"adsource_id":"a1"})"));
    ASSERT_EQ(web.Requests().size(), 2u);
    EXPECT_THAT(web.Requests()[0].url, EndsWith("/api/v1/adback/reward_play"));
    EXPECT_THAT(web.Requests()[1].url, EndsWith("/api/v1/adback/ad_click"));
    const Json plain = PlainParameters(web.Requests()[1]);
    // The advert's details travel as one text and are not parsed into members.
    EXPECT_EQ(plain["extra"], R"({"adsource_id":"a1"})");
    EXPECT_EQ(plain["token"], "");
    EXPECT_EQ(plain.begin().key(), "extra");
}

}  // namespace
}  // namespace Torvane::Data
