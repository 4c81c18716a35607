/*
 * Runs a guest's session through the client's HttpApi operations against the dev server, checking
 * both the replies and the data the client keeps. The fixture logs in and loads the account; the
 * operations then fill DataManager, from which the tests read the user, the player and the last
 * game's log id. Expect is for calls that must succeed, Run for those whose refusal is examined,
 * with the code taken from LastErrorCode before another request can replace it. AgeServer lets
 * server time pass without waiting.
 */
#include "src/data/DataManager.h"
#include "src/data/HttpApi.h"
#include "tests/server/DevServerClientTest.h"

#include <gmock/gmock.h>

namespace Torvane::Testing {
namespace {

using Data::DataManager;
using Data::HttpApi;
using Model::GameSettleRequest;
using ::testing::Contains;

// The server's refusals a session meets: the game's rules, a once-only request with other
// content, and a game or gun that is not there.
constexpr int kRefusedByTheRules = 1005;
constexpr int kOtherContent = 1006;
constexpr int kNoSuchThing = 1007;

// A guest plays through the client's own operations against the dev server.
class GuestSessionTest : public DevServerClientTest {
protected:
    // The login comes first because UserInfo asks about the logged-in account, and it fills the
    // UserData that UserId() reads.
    GuestSessionTest() {
        Expect(HttpApi::GuestLogin(nullptr));
        Expect(HttpApi::UserInfo(nullptr));
    }

    std::int32_t UserId() { return DataManager::Instance().UserData.Get()->UserDetail.ID; }
    // Asks the server anew on each call, so the record shows the effect of the operations before
    // it. Tests keep an earlier pointer to compare with a later one.
    Data::CachedRecord<Model::PlayerData>::Pointer Player() {
        Expect(HttpApi::PlayerInfo(nullptr));
        return DataManager::Instance().PlayerData.Get();
    }
};

TEST_F(GuestSessionTest, AGuestSeesTheirAccountAndPlayerAndBuysAndEquipsAGun) {
    const auto version = Run(HttpApi::CheckVersion(nullptr));
    ASSERT_TRUE(version.has_value());
    EXPECT_FALSE(version->HasNewVersion);
    EXPECT_EQ(version->Version.Platform, "linuxplayer");
    const auto user = DataManager::Instance().UserData.Get();
    EXPECT_EQ(user->UserDetail.Nickname, "Guest " + std::to_string(user->UserDetail.ID));
    EXPECT_EQ(user->UserAsset.Diamonds, 60);
    EXPECT_EQ(user->InviteCode.value_or("").size(), 8u);
    EXPECT_EQ(user->AddressMap, (std::map<std::string, std::string>{}));

    auto player = Player();
    EXPECT_EQ(player->UserID, user->UserDetail.ID);
    EXPECT_EQ(player->Asset.Energy, 10);
    EXPECT_EQ(player->Equip.EquipID, 1);
    EXPECT_THAT(player->Notices, ::testing::IsEmpty()) << "the free guns are no news";

    const auto shop = Run(HttpApi::EquipmentShop(nullptr));
    ASSERT_TRUE(shop.has_value());
    ASSERT_EQ(shop->size(), 6u);
    const Model::Equipment& striker = shop->at(2);
    EXPECT_EQ(striker.EquipmentId, 3);
    EXPECT_EQ(striker.Name, "Striker");
    EXPECT_EQ(striker.Price, 60);
    EXPECT_EQ(striker.ExpireAt, 0);

    // The guest has 60 diamonds: too few for gun 4 at 120, and exactly enough for gun 3, which
    // leaves the 0 checked below.
    EXPECT_FALSE(Run(HttpApi::BuyEquipment(4, nullptr)).has_value()) << "120 diamonds";
    EXPECT_EQ(LastErrorCode(), kRefusedByTheRules);
    EXPECT_FALSE(Run(HttpApi::EquipmentEquip(3, nullptr)).has_value()) << "not held yet";
    Expect(HttpApi::BuyEquipment(3, nullptr));
    // The notice lasts from the purchase until the gun is equipped, so it has to be looked for
    // between the two.
    EXPECT_THAT(Player()->Notices, Contains(Model::Notice::EquipmentReward)) << "a bought gun to try";
    Expect(HttpApi::EquipmentEquip(3, nullptr));

    player = Player();
    EXPECT_EQ(player->Asset.Diamonds, 0);
    EXPECT_EQ(player->Equip.EquipID, 3);
    // A new player's damage of 1, and 2 more with gun 3.
    EXPECT_EQ(player->Attr.Damage, 1 + 2);
    EXPECT_THAT(player->Notices, ::testing::IsEmpty()) << "tried";
    const auto held = Run(HttpApi::EquipmentShop(nullptr));
    ASSERT_TRUE(held.has_value());
    EXPECT_EQ(held->at(2).Equip, 1);
    // A bought gun is held for a day, 86400 seconds; the 5 allow for the time the requests take.
    EXPECT_NEAR(held->at(2).ExpireAt, ServerUnixSeconds() + 86400, 5);
}

TEST_F(GuestSessionTest, AGameIsCreditedOnceAndOnlyItsFirstContentIsAccepted) {
    Expect(HttpApi::StartGame(nullptr));
    const std::int64_t logId = DataManager::Instance().LastGameLogID;
    EXPECT_GT(logId, 0);
    EXPECT_EQ(Player()->Asset.Energy, 9);
    // Two minutes of play, so that 300 coins are within what the game can have paid; the refusals
    // below are then about the content and the id.
    AgeServer(120);
    const GameSettleRequest settlement{
        .GameLogID = logId, .Coin = 300, .Tokens = {{.Symbol = "usdt", .Balance = 0.01}}};

    const Json first = Expect(HttpApi::GameSettle(settlement, nullptr));
    const Json again = Expect(HttpApi::GameSettle(settlement, nullptr));
    GameSettleRequest other = settlement;
    other.Coin = 301;
    const auto changed = Run(HttpApi::GameSettle(other, nullptr));
    const int changedError = LastErrorCode();
    const auto unknown = Run(HttpApi::GameSettle({.GameLogID = logId + 1000, .Coin = 1, .Tokens = {}}, nullptr));
    const int unknownError = LastErrorCode();

    EXPECT_EQ(first["data"]["ticket"], 300);
    EXPECT_EQ(again["data"], first["data"]) << "the same settlement gets the first reply again";
    EXPECT_FALSE(changed.has_value());
    EXPECT_EQ(changedError, kOtherContent);
    EXPECT_FALSE(unknown.has_value());
    EXPECT_EQ(unknownError, kNoSuchThing);
    EXPECT_EQ(Player()->Asset.Ticket, 300);
}

TEST_F(GuestSessionTest, EightSettlementsOfOneGameAtOnceCreditItOnce) {
    Expect(HttpApi::StartGame(nullptr));
    const std::int64_t logId = DataManager::Instance().LastGameLogID;
    // Long enough for 500 coins as well as 400, so no settlement is lost for its amount.
    AgeServer(600);

    // The tasks are collected without awaiting them, so that all eight requests are under way
    // together, as the count in flight confirms.
    std::vector<Engine::Task<HttpApi::Reply>> settlements;
    for (int i = 0; i < 8; ++i) {
        settlements.push_back(
            HttpApi::GameSettle({.GameLogID = logId, .Coin = i % 2 == 0 ? 400 : 500, .Tokens = {}}, nullptr));
    }
    EXPECT_EQ(web.InFlightCount(), 8u);
    loop().RunUntil([&] { return std::ranges::all_of(settlements, [](const auto& task) { return task.IsDone(); }); },
                    60);

    // Even i sends 400 and odd i sends 500, four copies of each. A refused settlement has an empty
    // result and is not counted, so one key with a count of 4 remains. Which amount wins depends
    // on arrival, so the tickets are compared with that key.
    std::map<std::int64_t, int> accepted;  // coins: settlements accepted with them
    for (auto& settlement : settlements) {
        if (const auto& reply = settlement.Result()) {
            ++accepted[reply->at("data").at("coin").get<std::int64_t>()];
        }
    }
    ASSERT_EQ(accepted.size(), 1u) << "only one content wins";
    EXPECT_EQ(accepted.begin()->second, 4) << "every copy of the winner gets its reply";
    EXPECT_EQ(Player()->Asset.Ticket, accepted.begin()->first);
}

TEST_F(GuestSessionTest, AVideoRewardNeedsAnImpressionTheAdNetworkConfirmedAndIsGrantedOnce) {
    const std::int64_t logId = PlayGame(2500);
    EXPECT_FALSE(Run(HttpApi::ExchangeEnergy("imp-invented", nullptr)).has_value());
    EXPECT_EQ(LastErrorCode(), kRefusedByTheRules);
    EXPECT_FALSE(Run(HttpApi::ExchangeDiamond(logId, "imp-invented", nullptr)).has_value());
    EXPECT_EQ(LastErrorCode(), kRefusedByTheRules);
    // Taken after the invented impressions were refused, so the differences at the end come from
    // the confirmed videos alone.
    const auto before = Player();

    const std::string energyVideo = ConfirmedImpression(UserId());
    const Json energy = Expect(HttpApi::ExchangeEnergy(energyVideo, nullptr));
    const Json energyAgain = Expect(HttpApi::ExchangeEnergy(energyVideo, nullptr));
    // This impression has already paid for energy, so using it for diamonds counts as other
    // content, not as a repeat.
    const auto reused = Run(HttpApi::ExchangeDiamond(logId, energyVideo, nullptr));
    const int reusedError = LastErrorCode();
    const Json diamonds = Expect(HttpApi::ExchangeDiamond(logId, ConfirmedImpression(UserId()), nullptr));
    // A fresh confirmed impression, so that the refusal can only be due to the game having had its
    // diamond video.
    const auto secondDiamonds = Run(HttpApi::ExchangeDiamond(logId, ConfirmedImpression(UserId()), nullptr));

    EXPECT_EQ(energy["data"]["energy"], 5);
    EXPECT_EQ(energyAgain["data"], energy["data"]);
    EXPECT_FALSE(reused.has_value());
    EXPECT_EQ(reusedError, kOtherContent);
    // For 2500 coins that is 5 + 2500 / 100 = 30, just at the limit.
    EXPECT_EQ(diamonds["data"]["diamonds"], 30) << "5, and one per 100 coins of the game, at most 30";
    EXPECT_FALSE(secondDiamonds.has_value()) << "one diamond video per game";
    const auto after = Player();
    EXPECT_EQ(after->Asset.Energy, before->Asset.Energy + 5);
    EXPECT_EQ(after->Asset.Diamonds, before->Asset.Diamonds + 30);

    const auto played = Run(HttpApi::ADVideoPlay(R"({"impression_id":"imp-1"})", nullptr));
    const auto clicked = Run(HttpApi::ADVideoClick(R"({"impression_id":"imp-1"})", nullptr));
    // If the call failed, the empty object gives null here, which fails the comparison without
    // throwing.
    EXPECT_EQ(played.value_or(Json::object())["error"], 0);
    EXPECT_EQ(clicked.value_or(Json::object())["error"], 0);
}

TEST_F(GuestSessionTest, TheDamageSkillRisesToItsHighestLevelOnDiamondsFromGameVideos) {
    // Ten diamond videos a day at most.
    constexpr double kSecondsBetweenGames = 9000;
    // With 9000 seconds between games, ten games span 81000 seconds and the eleventh falls after
    // 90000, past the day of 86400, so the daily limit on videos is not met.
    int games = 0;
    // A next fee of 0 marks the highest level and ends the loop. The skill is fetched again after
    // each level, since the fee belongs to the level reached.
    for (auto skill = Player()->Skill; skill.DamageNextFee > 0; skill = Player()->Skill) {
        while (Player()->Asset.Diamonds < skill.DamageNextFee) {
            // Counts the game and bounds the loop: at most 39 games are played, so a fee that
            // cannot be reached fails the test instead of running forever.
            ASSERT_LT(++games, 40) << "the diamonds never reach the fee of level " << skill.Damage + 1;
            const std::int64_t logId = PlayGame(2500, kSecondsBetweenGames);
            Expect(HttpApi::ExchangeDiamond(logId, ConfirmedImpression(UserId()), nullptr));
        }
        const Json levelled = Expect(HttpApi::DamageSkillLevelUp(nullptr));
        EXPECT_EQ(levelled["data"]["skill"]["damage"], skill.Damage + 1);
    }

    const auto player = Player();
    EXPECT_EQ(player->Skill.Damage, 10);
    EXPECT_EQ(player->Attr.Damage, 10);
    EXPECT_FALSE(Run(HttpApi::DamageSkillLevelUp(nullptr)).has_value());
    EXPECT_EQ(LastErrorCode(), kRefusedByTheRules);
    // The two skills have levels of their own: rate goes to 2 while damage stays at 10.
    const Json rate = Expect(HttpApi::RateSkillLevelUp(nullptr));
    EXPECT_EQ(rate["data"]["skill"]["rate"], 2);
    EXPECT_EQ(rate["data"]["skill"]["damage"], 10);
}

}  // namespace
}  // namespace Torvane::Testing
