/*
 * Drives the team, mission and achievement calls of HttpApi against queued replies and checks both
 * sides of the exchange: what was sent and what came back. The small builders at the top make
 * reply data, a test pushes it through EncryptedReply, starts a call, waits for the task and then
 * reads the result, the DataManager or the recorded request. Replies answer requests in the order
 * they were pushed, and requests are looked up by that same index, so the order of pushes and
 * calls inside a test must stay matched. Two kinds of failure are kept apart: a refused reply
 * gives an empty or false result, while a reply of the wrong shape gives a format error.
 */
#include "src/data/DataManager.h"
#include "src/data/HttpApi.h"
#include "src/model/AssetType.h"
#include "src/utils/UtilsPlayerPrefs.h"
#include "tests/client/ClientTest.h"
#include "tests/support/ModelErrors.h"

#include <gmock/gmock.h>

namespace Torvane::Data {
namespace {

using Testing::ClientTest;
using Testing::FormatErrorOf;
using Utils::UtilsPlayerPrefs;
using TeamPointer = CachedRecord<Model::TeamInfo>::Pointer;

ClientTest::Json Team() {
    return {{"invite_code", "K7Q2ABCD"}, {"commission", 300},    {"member_count", 3},
            {"reward_type", 5},          {"reward_amount", 100}, {"team_reward_times_limit", 10},
            {"team_reward_times", 2},    {"commission_rate", 20}};
}

// Only the id and the star threshold vary, so a test that reads several boxes can tell by these
// two whether their order was kept.
ClientTest::Json Box(int id, int star) {
    return {{"coupon", 0},      {"diamond", 10},           {"equipment", 0}, {"id", id},
            {"is_received", 0}, {"reward", "10 diamonds"}, {"star", star},   {"ticket", 0}};
}

// The progress of 7 is already past the target of 5 and the reward is not yet received. There is
// deliberately no "title" member, which the mission test relies on.
ClientTest::Json Task(int id) {
    return {{"current", 7}, {"id", id}, {"is_received", 0}, {"star", 10}, {"target", 5}, {"task_type", 1}};
}

// Has no date stamp member, so reading it must leave the optional Datestamp unset.
ClientTest::Json Mission() {
    return {{"id", 20447},  {"stage_1", 0}, {"stage_2", 0}, {"stage_3", 0},
            {"stage_4", 0}, {"star", 25},   {"user_id", 4}};
}

class HttpApiTeamMissionTest : public ClientTest {
protected:
    // The token has to be stored before a test makes its first call: RequestWithToken sends
    // nothing when there is none, and the queued replies would then stay unused.
    HttpApiTeamMissionTest() { UtilsPlayerPrefs::SetString("token", "tk-1"); }
};

TEST_F(HttpApiTeamMissionTest, TheTeamIsStoredAndAnnouncedAndAFailureLeavesItAlone) {
    // Declared before the subscription because the handler captures it by reference; locals are
    // destroyed in reverse order, so the list outlives the subscription.
    std::vector<TeamPointer> announced;
    auto subscription = DataManager::Instance().OnTeamInfoChanged.Subscribe(
        [&](const TeamPointer& team) { announced.push_back(team); });
    web.Push(EncryptedReply(Team()));
    // Carries a complete team along with error 7, so the refusal is decided by the error code and
    // not by missing data. If this team were stored after all, a second announcement would show
    // it.
    web.Push(EncryptedReply(Team(), 7, "team closed"));

    auto stored = HttpApi::TeamInfo(nullptr);
    ASSERT_TRUE(Await(stored).has_value());
    auto refused = HttpApi::TeamInfo(nullptr);
    EXPECT_FALSE(Await(refused).has_value());

    const TeamPointer team = DataManager::Instance().Team.Get();
    // Stops the test here, since the checks below go through the pointer.
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(team->InviteCode, "K7Q2ABCD");
    // Ties the 5 sent by Team() to the enumerator: a renumbered Diamonds fails here.
    EXPECT_EQ(team->RewardType, static_cast<std::int32_t>(Model::AssetType::Diamonds));
    EXPECT_EQ(team->TeamRewardTimesLimit, 10);
    EXPECT_EQ(team->CommissionRate, 20);
    // Compares pointers, not contents. It holds only if there was exactly one announcement and it
    // handed out the very record that the DataManager still keeps after the refused call.
    EXPECT_EQ(announced, std::vector<TeamPointer>{team});
    EXPECT_THAT(web.Requests().at(0).url, ::testing::EndsWith("/api/v1/team/info"));
}

TEST_F(HttpApiTeamMissionTest, TheTeamOperationsSendTheirIdsAsIntegersOnTheirPaths) {
    // The three results are awaited but not examined, because this test is about the requests.
    // Empty objects are enough to let each call finish before the next one starts.
    for (int i = 0; i < 3; ++i) {
        web.Push(EncryptedReply(Json::object()));
    }
    auto records = HttpApi::CommissionRecord(7, 20, nullptr);
    Await(records);
    // Too large for 32 bits, whose unsigned maximum is 4,294,967,295. An id cut to 32 bits on its
    // way would arrive as 705,032,704 and fail the check below.
    auto claim = HttpApi::ReceiveTeamReward(5'000'000'000, nullptr);
    Await(claim);
    auto rank = HttpApi::TeamInviteRank(20, nullptr);
    Await(rank);

    const Json page = PlainParameters(web.Requests().at(0));
    EXPECT_THAT(web.Requests().at(0).url, ::testing::EndsWith("/api/v1/team/records"));
    EXPECT_TRUE(page["last_id"].is_number_integer()) << "a 64-bit integer though it fits in 32 bits";
    EXPECT_EQ(page["last_id"], 7);
    EXPECT_EQ(page["size"], 20);
    // The paging members come ahead of those added to the request later. This can be seen because
    // Json keeps insertion order; sorted by name, "deviceID" would come first.
    EXPECT_EQ(page.begin().key(), "last_id");
    EXPECT_THAT(web.Requests().at(1).url, ::testing::EndsWith("/api/v1/team/receive_reward"));
    EXPECT_EQ(PlainParameters(web.Requests().at(1))["record_id"].get<std::int64_t>(), 5'000'000'000);
    EXPECT_THAT(web.Requests().at(2).url, ::testing::EndsWith("/api/v1/rank/invite_rank"));
    EXPECT_EQ(PlainParameters(web.Requests().at(2))["size"], 20);
}

TEST_F(HttpApiTeamMissionTest, TheMissionsAreReadByDirectConversion) {
    // Leaves out "progress" altogether, while the next reply has a "tasks" member that is text
    // instead of a list. Both must read as empty lists and not as errors.
    web.Push(EncryptedReply({{"mission", Mission()}, {"tasks", {Task(1), Task(2)}}}));
    web.Push(EncryptedReply({{"mission", Mission()}, {"progress", {Box(1, 10), Box(2, 20)}}, {"tasks", "none"}}));

    auto withoutBoxes = HttpApi::UserMissionData(nullptr);
    const auto first = Await(withoutBoxes);
    ASSERT_TRUE(first.has_value());
    EXPECT_TRUE(first->Progress.empty()) << "an absent \"progress\" gives no boxes";
    ASSERT_EQ(first->Tasks.size(), 2u);
    // The second task is checked by its id, so the list must keep the order of the reply.
    EXPECT_EQ(first->Tasks[1].Id, 2);
    EXPECT_EQ(first->Tasks[0].Current, 7);
    EXPECT_FALSE(first->Tasks[0].Title.has_value()) << "a task without a title";
    EXPECT_FALSE(first->Mission.Datestamp.has_value());
    EXPECT_EQ(first->Mission.Star, 25);

    auto withoutTasks = HttpApi::UserMissionData(nullptr);
    // Uses the second queued reply, the one with two boxes and the text "none" for its tasks.
    const auto second = Await(withoutTasks);
    ASSERT_TRUE(second.has_value());
    ASSERT_EQ(second->Progress.size(), 2u);
    EXPECT_EQ(second->Progress[1].Star, 20);
    EXPECT_EQ(second->Progress[0].Reward, "10 diamonds");
    EXPECT_TRUE(second->Tasks.empty());
}

TEST_F(HttpApiTeamMissionTest, AMissionReplyWithoutItsRecordOrAnIntegerFailsWithAFormatError) {
    // Starts from a task that is otherwise complete, so "target" is the one possible cause of the
    // error.
    Json taskWithoutTarget = Task(1);
    taskWithoutTarget.erase("target");
    // Pairs a reply with the member its error has to name: first the mission record itself is
    // absent, then an integer inside a task. Unlike "progress" and "tasks", neither has an empty
    // value to fall back on.
    const std::vector<std::pair<Json, std::string>> replies = {
        {Json::object(), "mission"},
        {{{"mission", Mission()}, {"tasks", {taskWithoutTarget}}}, "target"},
    };
    for (const auto& [data, member] : replies) {
        web.Push(EncryptedReply(data));
        auto unreadable = HttpApi::UserMissionData(nullptr);
        // The task must be finished before its error can be taken from it, so the loop runs until
        // then, with 60 as the limit on waiting.
        loop().RunUntil([&] { return unreadable.IsDone(); }, 60);
        EXPECT_THAT(FormatErrorOf(unreadable), ::testing::HasSubstr(member));
    }
}

TEST_F(HttpApiTeamMissionTest, AClaimIsTrueOnlyForAnAcceptedReply) {
    web.Push(EncryptedReply({{"star", 10}}));
    // Answers the second claim, the one for the progress reward. The two claims are different
    // calls, so the test covers an accepted reply for one and a refusal for the other.
    web.Push(EncryptedReply(Json::object(), 1005, "not complete"));
    auto accepted = HttpApi::ReceiveTaskReward(3, nullptr);
    EXPECT_TRUE(Await(accepted));
    auto refused = HttpApi::ReceiveProgressReward(2, nullptr);
    EXPECT_FALSE(Await(refused));
    // The refused claim was sent as well: request 0 names the task as "task_id", request 1 the
    // stage as "stage_id".
    EXPECT_EQ(PlainParameters(web.Requests().at(0))["task_id"], 3);
    EXPECT_THAT(web.Requests().at(0).url, ::testing::EndsWith("/api/v1/mission/receive_task_reward"));
    EXPECT_EQ(PlainParameters(web.Requests().at(1))["stage_id"], 2);
    EXPECT_THAT(web.Requests().at(1).url, ::testing::EndsWith("/api/v1/mission/receive_progress_reward"));
}

TEST_F(HttpApiTeamMissionTest, AchievementsAreAListWhoseRecordsNeedEveryMember) {
    // Current is 3 against a target of 1. The value is expected to come through as sent, not cut
    // down to the target.
    const Json achievement = {{"id", 1},
                              {"achievement_type", 1},
                              {"title", "Play your first game"},
                              {"current", 3},
                              {"target", 1},
                              {"reward_type", 5},
                              {"reward_amount", 20},
                              {"is_received", 1},
                              {"received_at", 1798243200}};
    Json withoutReward = achievement;
    withoutReward.erase("reward_amount");
    // These three replies answer the three UserAchievements calls below in this order: a full
    // list, no list at all, and a list whose record lacks a member.
    web.Push(EncryptedReply({{"achievements", {achievement}}}));
    web.Push(EncryptedReply(Json::object()));
    web.Push(EncryptedReply({{"achievements", {withoutReward}}}));

    auto listed = HttpApi::UserAchievements(nullptr);
    const auto achievements = Await(listed);
    ASSERT_TRUE(achievements.has_value());
    ASSERT_EQ(achievements->size(), 1u);
    EXPECT_EQ(achievements->at(0).Title, "Play your first game");
    EXPECT_EQ(achievements->at(0).Current, 3);
    EXPECT_EQ(achievements->at(0).RewardAmount, 20);
    EXPECT_EQ(achievements->at(0).ReceivedAt, 1798243200);
    EXPECT_THAT(web.Requests().at(0).url, ::testing::EndsWith("/api/v1/mission/achievements"));
    // A missing list is an empty result, not a format error; the call that follows shows that a
    // damaged record inside a list is treated more strictly.
    auto empty = HttpApi::UserAchievements(nullptr);
    EXPECT_FALSE(Await(empty).has_value()) << "a reply without the list";
    auto unreadable = HttpApi::UserAchievements(nullptr);
    loop().RunUntil([&] { return unreadable.IsDone(); }, 60);
    EXPECT_THAT(FormatErrorOf(unreadable), ::testing::HasSubstr("reward_amount"));

    // Pushed after the three list calls have used up the earlier replies, so it answers the fourth
    // request, found at index 3.
    web.Push(EncryptedReply({{"achievement", achievement}}));
    auto claimed = HttpApi::ReceiveAchievementReward(1, nullptr);
    EXPECT_TRUE(Await(claimed));
    EXPECT_THAT(web.Requests().at(3).url, ::testing::EndsWith("/api/v1/mission/receive_achievement_reward"));
    EXPECT_EQ(PlainParameters(web.Requests().at(3))["achievement_id"], 1);
}

}  // namespace
}  // namespace Torvane::Data
