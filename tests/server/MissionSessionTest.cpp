/*
 * Follows the daily missions through HttpApi: games and a video fill tasks, claimed tasks give
 * stars, and stars open boxes that pay into the player's assets. Missions() fetches the state
 * anew, so a test calls it again after each step it wants to check. A repeated claim succeeds
 * without paying again, so the tests look at stars and balances rather than at the answer to see
 * what was credited. The three tests cover a full day, the change of day and claims that overlap.
 */
#include "src/data/DataManager.h"
#include "src/data/HttpApi.h"
#include "tests/server/DevServerClientTest.h"

#include <algorithm>
#include <vector>

namespace Torvane::Testing {
namespace {

using Data::DataManager;
using Data::HttpApi;
using Model::MissionResponse;

// The shipped missions: play 3 games, collect 300 coins, watch a video, level up a skill, draw a
// luck box, 10 stars each; boxes at 10 (10 diamonds), 20 (200 coins), 30 (20 diamonds and the
// Striker for an hour) and 50 stars.
enum Task { PlayGames = 1, CollectCoins, WatchVideo, LevelUpSkill, DrawLuckBox };

// A guest's daily missions through the client's own operations; the server's clock starts at a
// UTC midnight, so a test knows which day it is in.
class MissionSessionTest : public DevServerClientTest {
protected:
    // UserInfo has to run before UserId() can read the user from DataManager. The clock then moves
    // by what is left of the day: at 10:00, 36000 seconds in, that is 50400. At exactly midnight
    // it moves a whole day.
    MissionSessionTest() {
        Expect(HttpApi::GuestLogin(nullptr));
        Expect(HttpApi::UserInfo(nullptr));
        AgeServer(static_cast<double>(kDaySeconds - ServerUnixSeconds() % kDaySeconds));
    }

    std::int32_t UserId() { return DataManager::Instance().UserData.Get()->UserDetail.ID; }
    MissionResponse Missions() {
        auto missions = Run(HttpApi::UserMissionData(nullptr));
        EXPECT_TRUE(missions.has_value()) << "refused with " << LastErrorCode();
        return missions.value();
    }
    // Tasks are found by position and the enum starts at 1, so PlayGames is entry 0. The reference
    // points into the given response, which must outlive it.
    const Model::MissionTask& TaskOf(const MissionResponse& missions, Task task) {
        return missions.Tasks.at(static_cast<std::size_t>(task - 1));
    }
    // Three games of 100 coins fill two tasks at once, the 3 games and the 300 coins.
    void PlayThreeGames() {
        for (int game = 0; game < 3; ++game) {
            PlayGame(100);
        }
    }
    // Claims that the server refuses, each with the code it must give.
    void ExpectRefused(Engine::Task<bool> claim, int code) {
        EXPECT_FALSE(Run(std::move(claim)));
        EXPECT_EQ(LastErrorCode(), code);
    }
};

TEST_F(MissionSessionTest, ADayOfPlayFillsTheTasksWhoseStarsOpenTheBoxesOnce) {
    MissionResponse missions = Missions();
    ASSERT_EQ(missions.Tasks.size(), 5u);
    ASSERT_EQ(missions.Progress.size(), 4u);
    EXPECT_TRUE(std::is_sorted(missions.Progress.begin(), missions.Progress.end(),
                               [](const auto& a, const auto& b) { return a.Star < b.Star; }));
    EXPECT_EQ(missions.Mission.Star, 0);
    EXPECT_EQ(missions.Mission.UserId, UserId());
    EXPECT_EQ(TaskOf(missions, PlayGames).Title, "Play 3 games");
    EXPECT_EQ(missions.Progress[2].Equipment, 3) << "the gun the box lends";

    PlayThreeGames();
    // A confirmed impression is what counts as a watched video.
    ConfirmedImpression(UserId());
    missions = Missions();
    EXPECT_EQ(TaskOf(missions, PlayGames).Current, 3);
    EXPECT_EQ(TaskOf(missions, CollectCoins).Current, 300);
    EXPECT_EQ(TaskOf(missions, WatchVideo).Current, 1);
    EXPECT_EQ(TaskOf(missions, LevelUpSkill).Current, 0);

    // Three tasks at 10 stars make the 30 that the third box needs; the fourth, at 50, stays shut.
    for (const Task task : {PlayGames, CollectCoins, WatchVideo}) {
        EXPECT_TRUE(Run(HttpApi::ReceiveTaskReward(task, nullptr)));
    }
    ExpectRefused(HttpApi::ReceiveTaskReward(LevelUpSkill, nullptr), kRefusedByTheRules);
    ExpectRefused(HttpApi::ReceiveTaskReward(99, nullptr), kNoSuchThing);
    ExpectRefused(HttpApi::ReceiveTaskReward(0, nullptr), kMalformed);
    missions = Missions();
    EXPECT_EQ(missions.Mission.Star, 30);
    EXPECT_EQ(TaskOf(missions, PlayGames).IsReceived, 1);
    EXPECT_TRUE(Run(HttpApi::ReceiveTaskReward(PlayGames, nullptr))) << "a replay gets the same answer";
    EXPECT_EQ(Missions().Mission.Star, 30) << "and adds nothing";

    const Model::PlayerAsset before = Assets();
    // Box 1 is claimed twice: the second claim succeeds too, but the sums below hold its 10
    // diamonds once.
    for (const std::int32_t box : {1, 2, 3, 1}) {
        EXPECT_TRUE(Run(HttpApi::ReceiveProgressReward(box, nullptr)));
    }
    // Box 4 exists but needs 50 stars; box 5 does not exist, hence the different codes.
    ExpectRefused(HttpApi::ReceiveProgressReward(4, nullptr), kRefusedByTheRules);
    ExpectRefused(HttpApi::ReceiveProgressReward(5, nullptr), kNoSuchThing);
    const Model::PlayerAsset after = Assets();
    EXPECT_EQ(after.Diamonds, before.Diamonds + 10 + 20);
    EXPECT_EQ(after.Ticket, before.Ticket + 200);
    const auto& guns = DataManager::Instance().PlayerData.Get()->Equip.Equipments;
    const auto lent = std::find_if(guns.begin(), guns.end(), [](const auto& gun) { return gun.Equip == 3; });
    ASSERT_NE(lent, guns.end()) << "the third box lends the Striker";
    EXPECT_NEAR(lent->ExpireAt, ServerUnixSeconds() + 3600, 5) << "for an hour from the box's opening";
    missions = Missions();
    EXPECT_EQ(missions.Progress[0].IsReceived, 1);
    EXPECT_EQ(missions.Progress[3].IsReceived, 0);
    EXPECT_EQ(missions.Mission.Stage3, 1);
    EXPECT_EQ(UnbalancedBooks(), std::vector<std::string>());
}

TEST_F(MissionSessionTest, AtTheServersUtcMidnightEverythingStartsAfreshAndWhatWasReachedBeforeIsGone) {
    // From midnight this leads to 2000 seconds before the next one, so the games fall late in the
    // same day.
    AgeServer(kDaySeconds - 2000);
    PlayThreeGames();
    // The extra 1 stops the clock a second short of midnight: at 84400 seconds into the day it
    // moves 1999.
    AgeServer(static_cast<double>(kDaySeconds - 1 - ServerUnixSeconds() % kDaySeconds));  // 23:59:59
    EXPECT_TRUE(Run(HttpApi::ReceiveTaskReward(PlayGames, nullptr)));
    MissionResponse missions = Missions();
    EXPECT_EQ(missions.Mission.Star, 10);
    EXPECT_EQ(TaskOf(missions, CollectCoins).Current, 300) << "reached at 23:59:59";

    // Two seconds from 23:59:59 cross into the new day.
    AgeServer(2);
    missions = Missions();
    EXPECT_EQ(missions.Mission.Star, 0);
    EXPECT_EQ(TaskOf(missions, PlayGames).Current, 0);
    EXPECT_EQ(TaskOf(missions, PlayGames).IsReceived, 0);
    EXPECT_EQ(TaskOf(missions, CollectCoins).Current, 0);
    // The 300 coins were reached yesterday but not claimed, and yesterday's 10 stars no longer
    // open the first box.
    ExpectRefused(HttpApi::ReceiveTaskReward(CollectCoins, nullptr), kRefusedByTheRules);
    ExpectRefused(HttpApi::ReceiveProgressReward(1, nullptr), kRefusedByTheRules);

    PlayThreeGames();
    EXPECT_TRUE(Run(HttpApi::ReceiveTaskReward(PlayGames, nullptr))) << "the new day's task";
    EXPECT_EQ(Missions().Mission.Star, 10);
}

TEST_F(MissionSessionTest, EightRacingClaimsOfATaskAndOfABoxCreditOnce) {
    PlayThreeGames();
    // Makes all eight claims before the caller awaits the first, so that they overlap.
    const auto race = [](auto claim) {
        std::vector<Engine::Task<bool>> claims;
        for (int i = 0; i < 8; ++i) {
            claims.push_back(claim());
        }
        return claims;
    };
    // All eight answer true, since a repeat gets the same answer; only the star count shows a
    // single credit. This race must come first, as its 10 stars open the box in the next one.
    auto tasks = race([] { return HttpApi::ReceiveTaskReward(PlayGames, nullptr); });
    for (auto& claim : tasks) {
        EXPECT_TRUE(Await(claim));
    }
    EXPECT_EQ(Missions().Mission.Star, 10);

    const std::int32_t diamonds = Assets().Diamonds;
    auto boxes = race([] { return HttpApi::ReceiveProgressReward(1, nullptr); });
    for (auto& claim : boxes) {
        EXPECT_TRUE(Await(claim));
    }
    // Eight credits would have added 80.
    EXPECT_EQ(Assets().Diamonds, diamonds + 10);
    EXPECT_EQ(UnbalancedBooks(), std::vector<std::string>());
}

}  // namespace
}  // namespace Torvane::Testing
