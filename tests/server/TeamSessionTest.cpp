/*
 * Plays the invitation story from the client's side against a running development server: an
 * inviter shares a link, friends sign in through it, and the inviter lists and claims the
 * commission records this creates. One player is signed in at a time and requests act for that
 * player, so the tests switch accounts with SignIn before looking at someone's records. Time
 * passes only through AgeServer where a daily limit or an expiry matters. Each test ends by
 * checking that the server's books still balance.
 */
#include "server/ServerSettings.h"
#include "server/wallet/DepositSimulator.h"
#include "src/data/DataManager.h"
#include "src/data/HttpApi.h"
#include "src/model/Notice.h"
#include "src/model/TeamCommission.h"
#include "src/model/TeamRankItem.h"
#include "tests/server/DevServerClientTest.h"

#include <algorithm>
#include <functional>
#include <string>

namespace Torvane::Testing {
namespace {

using Data::DataManager;
using Data::HttpApi;
using Model::TeamCommission;

// Inviters and their friends sign in with the server's identity provider through the client's
// own operations; a friend opens the inviter's link before the first login. One join reward a day.
class TeamSessionTest : public DevServerClientTest {
protected:
    // With a limit of one, the second join reward claimed on the same day is already over it, so
    // two friends are enough to test the rule.
    TeamSessionTest() : DevServerClientTest([](Json& settings) { settings["team"]["daily_claim_limit"] = 1; }) {}

    // With the defaults the list starts at the newest record; a `lastId` asks for the records
    // after that one in the list, which are the older ones.
    std::vector<TeamCommission> Records(std::int64_t lastId = 0, std::int32_t size = 20) {
        const Json reply = Expect(HttpApi::CommissionRecord(lastId, size, nullptr));
        return Model::ReadRecords<TeamCommission>(reply["data"], "records");
    }
    bool InviteNoticeShown() {
        // The notices are read from DataManager, so the player's info is requested first to bring
        // them up to date.
        Expect(HttpApi::PlayerInfo(nullptr));
        const auto& notices = DataManager::Instance().PlayerData.Get()->Notices;
        return std::find(notices.begin(), notices.end(), Model::Notice::InviteReward) != notices.end();
    }
};

TEST_F(TeamSessionTest, FriendsJoinThroughTheLinkAndTheirRecordsAreClaimedOnceWithinTheDailyLimit) {
    const std::string ada = NewAccount("ada.inviter@torvane.invalid", "Inviter");
    const std::int32_t inviterId = SignIn(ada);
    // The link is that of the player signed in, so it has to be fetched before the friends take
    // over the session.
    const std::string link = InviteLink();
    EXPECT_FALSE(InviteNoticeShown());
    const std::int32_t linId = SignIn(NewAccount("lin@torvane.invalid", "Lin"), link);
    // Max joins after Lin, which puts his record first and hers second in the list below.
    SignIn(NewAccount("max@torvane.invalid", "Max"), link);

    SignIn(ada);
    Expect(HttpApi::TeamInfo(nullptr));
    const auto team = DataManager::Instance().Team.Get();
    EXPECT_EQ(team->MemberCount, 2);
    EXPECT_EQ(team->RewardAmount, 100);
    EXPECT_EQ(team->TeamRewardTimesLimit, 1);
    EXPECT_TRUE(InviteNoticeShown());
    const std::vector<TeamCommission> records = Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].User.Nickname, "Max") << "newest first";
    EXPECT_EQ(records[1].FriendID, linId);
    EXPECT_EQ(records[1].UserID, inviterId);
    EXPECT_EQ(records[1].Diamonds, 100);
    EXPECT_EQ(records[1].RewardType, 5);
    EXPECT_EQ(records[1].Received, 0);
    EXPECT_EQ(records[1].Invalid, 0);
    EXPECT_EQ(records[1].Remarks, "Lin joined your team");
    const std::vector<TeamCommission> second = Records(records[0].ID, 1);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].ID, records[1].ID) << "the page after the last id held";

    const std::int32_t before = Assets().Diamonds;
    const Json claim = Expect(HttpApi::ReceiveTeamReward(records[1].ID, nullptr));
    // Claiming the same record again is no error and does not pay twice: the balance below has
    // grown by 100, not 200.
    EXPECT_EQ(Expect(HttpApi::ReceiveTeamReward(records[1].ID, nullptr)), claim) << "a replay gets the same reply";
    EXPECT_EQ(Assets().Diamonds, before + 100);
    // Max's record is still unclaimed, but Lin's has used up the one reward of the day.
    EXPECT_FALSE(Run(HttpApi::ReceiveTeamReward(records[0].ID, nullptr)).has_value());
    EXPECT_EQ(LastErrorCode(), kRefusedByTheRules) << "one join reward a day";
    EXPECT_FALSE(InviteNoticeShown()) << "nothing left to claim today";
    EXPECT_EQ(Records()[1].Received, 1);

    // A day later the limit is free again, so the notice returns and the record refused above can
    // be claimed.
    AgeServer(kDaySeconds);
    EXPECT_TRUE(InviteNoticeShown());
    Expect(HttpApi::ReceiveTeamReward(records[0].ID, nullptr));
    EXPECT_EQ(Assets().Diamonds, before + 200);
    Expect(HttpApi::TeamInfo(nullptr));
    // Commission adds up both claims, 100 + 100, while TeamRewardTimes counts only the one made
    // since the day changed.
    EXPECT_EQ(DataManager::Instance().Team.Get()->Commission, 200);
    EXPECT_EQ(DataManager::Instance().Team.Get()->TeamRewardTimes, 1);

    const Json rank = Expect(HttpApi::TeamInviteRank(20, nullptr));
    const auto rows = Model::ReadRecords<Model::TeamRankItem>(rank["data"], "rank");
    // Neither friend invited anyone, so the inviter is alone in the ranking.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].User.ID, inviterId);
    EXPECT_EQ(rows[0].Diamonds, 200);
    EXPECT_EQ(rows[0].Num, 2);
    EXPECT_EQ(UnbalancedBooks(), std::vector<std::string>());
}

TEST_F(TeamSessionTest, AFriendsDepositEarnsTheInviterACommissionAtTheRate) {
    const std::string ada = NewAccount("ada.inviter@torvane.invalid", "Inviter");
    SignIn(ada);
    const std::string link = InviteLink();
    SignIn(NewAccount("lin@torvane.invalid", "Lin"), link);
    // Lin is signed in here, so the deposit goes to her address and the commission to the player
    // who invited her.
    const auto deposits = Run(HttpApi::RechargeAddressMap(nullptr)).value();
    const auto settings = DevServer::ServerSettings::Load(directory.Path() / "devserver-settings.json");
    DevServer::DepositSimulator simulator(directory / "server", settings);
    // 3.5 usdt: the commission is of whole ones, at the shipped 20 diamonds each.
    simulator.Deposit(*deposits.RechargeAddressMap.at("usdt")[0].Address, 3.5, ServerUnixSeconds());

    SignIn(ada);
    const std::vector<TeamCommission> records = Records();
    ASSERT_EQ(records.size(), 2u) << "the join and the deposit";
    // 3.5 counts as 3 whole usdt, and 3 x 20 gives 60; a commission on the fraction too would give
    // 70.
    EXPECT_EQ(records[0].Diamonds, 60);
    const std::int32_t before = Assets().Diamonds;
    Expect(HttpApi::ReceiveTeamReward(records[0].ID, nullptr));
    EXPECT_EQ(Assets().Diamonds, before + 60) << "a deposit's commission is outside the daily limit of join rewards";
    EXPECT_EQ(UnbalancedBooks(), std::vector<std::string>());
}

TEST_F(TeamSessionTest, ForeignUnknownMalformedAndExpiredRecordsAreRefusedWithTheirCodes) {
    const std::string ada = NewAccount("ada.inviter@torvane.invalid", "Inviter");
    SignIn(ada);
    const std::string link = InviteLink();
    SignIn(NewAccount("lin@torvane.invalid", "Lin"), link);
    // Lin is still signed in: the join made a record for her inviter and none for herself.
    EXPECT_TRUE(Records().empty()) << "the friend invited nobody";
    SignIn(ada);
    const std::int64_t recordId = Records().at(0).ID;

    SignIn(NewAccount("eve@torvane.invalid", "Eve"));
    // The calls are wrapped in lambdas so that each request is made inside the loop and
    // LastErrorCode belongs to the one just run. Another player's record gets the same code as an
    // id that does not exist, so the reply does not reveal which ids are taken. The malformed ones
    // lie just outside the valid range: lastId may be 0, as Records uses it, but not -1.
    const std::pair<std::function<Engine::Task<HttpApi::Reply>()>, int> refusals[] = {
        {[&] { return HttpApi::ReceiveTeamReward(recordId, nullptr); }, kNoSuchThing},
        {[&] { return HttpApi::ReceiveTeamReward(recordId + 1000, nullptr); }, kNoSuchThing},
        {[&] { return HttpApi::ReceiveTeamReward(0, nullptr); }, kMalformed},
        {[&] { return HttpApi::CommissionRecord(-1, 20, nullptr); }, kMalformed},
        {[&] { return HttpApi::TeamInviteRank(101, nullptr); }, kMalformed},
    };
    for (const auto& [call, code] : refusals) {
        EXPECT_FALSE(Run(call()).has_value());
        EXPECT_EQ(LastErrorCode(), code);
    }

    // An expired record stays in the list, marked Invalid. Claiming it is therefore refused by the
    // rules and not as an unknown id, and it no longer raises the notice.
    AgeServer(30 * kDaySeconds);
    SignIn(ada);
    EXPECT_EQ(Records().at(0).Invalid, 1);
    EXPECT_FALSE(InviteNoticeShown());
    EXPECT_FALSE(Run(HttpApi::ReceiveTeamReward(recordId, nullptr)).has_value());
    EXPECT_EQ(LastErrorCode(), kRefusedByTheRules);
    EXPECT_EQ(UnbalancedBooks(), std::vector<std::string>());
}

TEST_F(TeamSessionTest, EightRacingClaimsOfOneRecordCreditItOnce) {
    const std::string ada = NewAccount("ada.inviter@torvane.invalid", "Inviter");
    SignIn(ada);
    const std::string link = InviteLink();
    SignIn(NewAccount("lin@torvane.invalid", "Lin"), link);
    SignIn(ada);
    const std::int64_t recordId = Records().at(0).ID;
    const std::int32_t before = Assets().Diamonds;

    // All the claims are made before the first is awaited; awaiting each one as it is made would
    // run them one after another and there would be no race.
    std::vector<Engine::Task<HttpApi::Reply>> claims;
    for (int i = 0; i < 8; ++i) {
        claims.push_back(HttpApi::ReceiveTeamReward(recordId, nullptr));
    }
    for (auto& claim : claims) {
        // Each claim gets a reply, not just the one that pays, as with the replay of a single
        // claim.
        EXPECT_TRUE(Await(claim).has_value());
    }
    EXPECT_EQ(Assets().Diamonds, before + 100);
    EXPECT_EQ(UnbalancedBooks(), std::vector<std::string>());
}

}  // namespace
}  // namespace Torvane::Testing
