/*
 * Tests the tasks screen, which turns the server's achievements into rows and lets a reached one
 * be claimed. The fixture enters the home page first; a test then sets the achievements answer,
 * opens the screen and reads the rows through static helpers. A claim ends in an alert and a
 * reload of the list whether it is accepted or refused, which the tests prove by request counts.
 * Rows are looked up again for each check, so they reflect the list as it stands after a reload.
 */
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "src/ui/pages/ScreenCatalog.h"
#include "src/ui/screens/mission/TaskScreen.h"
#include "tests/client/ui/pages/PageTest.h"
#include "tests/support/AchievementRecord.h"

#include <gmock/gmock.h>

namespace Torvane::UI {
namespace {

using namespace Engine::UI;
using Testing::AchievementRecord;
using ::testing::ElementsAre;

constexpr const char* kAchievementsPath = "/api/v1/mission/achievements";
constexpr const char* kAchievementClaimPath = "/api/v1/mission/receive_achievement_reward";

// The tasks screen as it ships, over the home page, against a server that answers as the test says.
class TaskScreenTest : public Testing::PageTest {
protected:
    // The player's answers must precede Enter, which loads the home page. The 60 is the balance
    // expected in the title bar of the tasks screen.
    TaskScreenTest() {
        StoreToken();
        AnswerHomeLoads(PlayerRecord(0, 60, 10));
        Enter("HomeScene");
    }

    // Not reached, reached, received: paying diamonds, coins and energy.
    static Json ThreeAchievements() {
        // The first record leaves rewardType at its default, which shows the diamond icon; type 2
        // shows the coin and type 4 the energy icon.
        return {
            {"achievements",
             {AchievementRecord{.id = 1, .title = "Play 100 games", .current = 7, .target = 100, .rewardAmount = 300}
                  .ToJson(),
              AchievementRecord{
                  .id = 2, .title = "Draw your first luck box", .current = 1, .rewardType = 2, .rewardAmount = 100}
                  .ToJson(),
              AchievementRecord{.id = 3,
                                .title = "Save a withdrawal address",
                                .current = 1,
                                .rewardType = 4,
                                .rewardAmount = 5,
                                .received = true,
                                .receivedAt = 1798243200}
                  .ToJson()}}};
    }
    std::shared_ptr<TaskScreen> Open() {
        // An EXPECT, since a fatal ASSERT can't be used in a function that returns a value. The
        // half second after it lets the list load before a test reads it.
        EXPECT_TRUE(ScreenCatalog::Open(std::string(TaskScreen::kScreenName)));
        RunSeconds(0.5);
        return scenes.CurrentScene().Find(std::string(TaskScreen::kScreenName))->GetComponent<TaskScreen>();
    }
    static std::vector<std::shared_ptr<Element>> Rows(const TaskScreen& screen) {
        return screen.Root()->Q("TaskList")->Children();
    }
    // Gives one text per row in list order, so every row must have a label of that name.
    static std::vector<std::string> Texts(const TaskScreen& screen, std::string_view name) {
        std::vector<std::string> texts;
        for (const auto& row : Rows(screen)) {
            texts.push_back(row->Q<Label>(name)->Text());
        }
        return texts;
    }
    // Tries all the icons on each row and adds each one found. Three entries in the expected order
    // therefore also show that no row has an extra icon; the star is in the list so that a stray
    // one would be noticed.
    static std::vector<std::string> RewardIcons(const TaskScreen& screen) {
        std::vector<std::string> icons;
        for (const auto& row : Rows(screen)) {
            for (const char* icon : {"bg-img-diamond", "bg-img-coin", "bg-img-energy", "bg-img-star"}) {
                if (row->Q({}, icon)) {
                    icons.emplace_back(icon);
                }
            }
        }
        return icons;
    }
    static std::string Count(const TaskScreen& screen) { return screen.Root()->Q<Label>("AchievementCount")->Text(); }
};

TEST_F(TaskScreenTest, EachAchievementIsATaskRowWithItsRewardsIconAndState) {
    Answer(kAchievementsPath, ThreeAchievements());
    const auto screen = Open();
    EXPECT_THAT(Texts(*screen, "taskName"),
                ElementsAre("Play 100 games", "Draw your first luck box", "Save a withdrawal address"));
    EXPECT_THAT(Texts(*screen, "taskReward"), ElementsAre("x300", "x100", "x5"));
    EXPECT_THAT(RewardIcons(*screen), ElementsAre("bg-img-diamond", "bg-img-coin", "bg-img-energy"));
    EXPECT_THAT(Texts(*screen, "taskButtonTitle"), ElementsAre("Incomplete", "Receive", "Received"));
    // The progress title is current over target: 7 of 100.
    EXPECT_EQ(Rows(*screen)[0]->Q<ProgressBar>("taskProgress")->Title(), "7/100");
    // Only received achievements count: ids 2 and 3 are both reached, but id 3 alone has been
    // received.
    EXPECT_EQ(Count(*screen), "1 / 3");
    EXPECT_EQ(screen->Root()->Q("DialogTitleBar")->Q<Label>("DataValue")->Text(), "60");
}

TEST_F(TaskScreenTest, AClaimShowsItsRewardAndReloadsThePlayerAndTheList) {
    Answer(kAchievementsPath, ThreeAchievements());
    const auto screen = Open();
    // The answer repeats the achievement as it was, so the reward shown is its 100 coins.
    Answer(kAchievementClaimPath, {{"achievement", ThreeAchievements()["achievements"][1]}});
    // Both counts are taken after opening, so each must rise by exactly one through the claim.
    const int lists = RequestCount(kAchievementsPath);
    const int players = RequestCount("/api/v1/game/player_info");
    // Row 0 stands at 7 of 100, so its button must send nothing.
    Tap(*Rows(*screen)[0]->Q("taskButton"));
    RunSeconds(0.5);
    EXPECT_EQ(RequestCount(kAchievementClaimPath), 0) << "an incomplete achievement takes no claim";

    Tap(*Rows(*screen)[1]->Q("taskButton"));
    // No time runs between the two taps, so the second one meets a claim that is still unanswered.
    Tap(*Rows(*screen)[1]->Q("taskButton"));
    RunSeconds(0.5);
    EXPECT_EQ(RequestCount(kAchievementClaimPath), 1) << "a tap while the claim is on its way";
    EXPECT_EQ(Sent(kAchievementClaimPath), (Json{{"achievement_id", 2}}));
    // The alert has a title but no message text, since the reward is shown as an icon with an
    // amount.
    EXPECT_EQ(AlertText(screen->Root().get()), "Reward / ");
    const auto reward = TopAlert(screen->Root().get())->Q("AssetIcon");
    ASSERT_TRUE(reward);
    EXPECT_TRUE(reward->ClassListContains("bg-img-coin"));
    EXPECT_EQ(TopAlert(screen->Root().get())->Q<Label>("AssetValue")->Text(), "*100");
    EXPECT_EQ(RequestCount(kAchievementsPath), lists + 1);
    EXPECT_EQ(RequestCount("/api/v1/game/player_info"), players + 1);
    TapAlert("ConfirmButton", screen->Root().get());
    RunSeconds(0.5);
    EXPECT_EQ(TopAlert(screen->Root().get()), nullptr);
}

TEST_F(TaskScreenTest, ARefusedClaimShowsTheServersMessageAndStillReloads) {
    Answer(kAchievementsPath, ThreeAchievements());
    const auto screen = Open();
    // Row 1 looks claimable on the client, yet the server has the last word; the reload then
    // brings the list back in line with it.
    Refuse(kAchievementClaimPath, 1005, "This achievement is not reached yet");
    const int lists = RequestCount(kAchievementsPath);
    Tap(*Rows(*screen)[1]->Q("taskButton"));
    RunSeconds(0.5);
    EXPECT_THAT(AlertText(screen->Root().get()), ::testing::HasSubstr("This achievement is not reached yet"));
    EXPECT_EQ(RequestCount(kAchievementsPath), lists + 1);
}

TEST_F(TaskScreenTest, AFailedLoadLeavesTheListEmpty) {
    // Refused before opening, so no earlier list exists that could stay on show, and the count
    // falls back to zeros.
    Refuse(kAchievementsPath, 1004, "The store is busy");
    const auto screen = Open();
    EXPECT_TRUE(Rows(*screen).empty());
    EXPECT_EQ(Count(*screen), "0 / 0");
}

}  // namespace
}  // namespace Torvane::UI
