/*
 * Checks the mission screen: a track of reward boxes unlocked by stars, and a list of tasks that
 * give stars. Replies are put together from box and task records, the screen is opened over the
 * home page, and its state is read back from style classes, bars and labels. Claims follow one
 * path: a tap sends the request, an alert shows the reward or the refusal, and the mission data is
 * loaded again. The reply for that reload therefore has to be installed before the tap.
 */
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "src/ui/custom_controls/Alert.h"
#include "src/ui/pages/ScreenCatalog.h"
#include "src/ui/screens/mission/MissionScreen.h"
#include "tests/client/ui/screens/WalletScreensTest.h"

#include <gmock/gmock.h>

namespace Torvane::UI {
namespace {

using namespace Engine::UI;
using ::testing::ElementsAre;

// What a box of the star track gives: diamonds, coins ("ticket"), tickets ("coupon"), a gun.
struct BoxReward {
    // Every amount defaults to 0, so a test names only what its box gives.
    int diamond = 0;
    int ticket = 0;
    int coupon = 0;
    int equipment = 0;
};

// The mission screen over the home page (the overlay screens' helpers of the wallet tests).
class MissionScreenTest : public Testing::WalletScreensTest {
protected:
    // Without a reward given, a box holds 10 diamonds. A reward that names other members drops
    // that default: {.ticket = 200} gives no diamonds.
    static Json BoxRecord(int id, int star, int received, BoxReward reward = {.diamond = 10}) {
        return {{"coupon", reward.coupon},
                {"diamond", reward.diamond},
                {"equipment", reward.equipment},
                {"id", id},
                {"is_received", received},
                {"reward", nullptr},
                {"star", star},
                {"ticket", reward.ticket}};
    }
    static Json TaskRecord(int id, const char* title, int current, int target, int received, int star = 10) {
        return {{"current", current}, {"id", id},        {"is_received", received}, {"star", star},
                {"target", target},   {"task_type", id}, {"title", title}};
    }
    static Json MissionReply(int star, Json boxes, Json tasks) {
        // The stage fields stay 0 in every reply, so the box states the tests expect have to come
        // from the progress records.
        return {{"mission",
                 {{"datestamp", "2026-12-26"},
                  {"id", 20813},
                  {"stage_1", 0},
                  {"stage_2", 0},
                  {"stage_3", 0},
                  {"stage_4", 0},
                  {"star", star},
                  {"user_id", 1}}},
                {"progress", std::move(boxes)},
                {"tasks", std::move(tasks)}};
    }
    // Boxes at 10, 20, 30 and 40 stars. Only the first one's received flag varies; the others are
    // still to be claimed.
    static Json FourBoxes(int firstReceived) {
        return {BoxRecord(1, 10, firstReceived), BoxRecord(2, 20, 0, {.ticket = 200}),
                BoxRecord(3, 30, 0, {.diamond = 20, .equipment = 3}), BoxRecord(4, 40, 0, {.diamond = 50})};
    }
    void OpenMissions(const Json& reply) {
        // The answer comes first, because opening the screen sends the request.
        Answer("/api/v1/mission/info", reply);
        OpenScreen("MissionScreen");
    }
    std::vector<std::shared_ptr<Element>> Boxes() {
        std::vector<std::shared_ptr<Element>> boxes;
        for (const auto& stage : Part("MissionScreen", "progressItems")->Children()) {
            boxes.push_back(stage->Q("box"));
        }
        return boxes;
    }
    // The state class of each box.
    std::vector<std::string> BoxStates() {
        std::vector<std::string> states;
        for (const auto& box : Boxes()) {
            for (const auto& name : box->ClassList()) {
                // Every matching class is added, so a box with two state classes or none changes
                // the list's length and fails the comparison.
                if (name.starts_with("box-")) {
                    states.push_back(name);
                }
            }
        }
        return states;
    }
    float GlobalBar() { return ScreenRoot("MissionScreen")->Q<ProgressBar>("progressGlobal")->Value(); }
    std::string StarsInTitle() { return Part("MissionScreen", "DialogTitleBar")->Q<Label>("DataValue")->Text(); }
    // The reward alert's icons: the class after the template's own and the amount, one a line.
    std::vector<std::string> RewardIcons() {
        std::vector<std::string> icons;
        const auto alerts = ScreenRoot("MissionScreen")->Query<CustomControls::Alert>();
        // No open alert gives an empty list, which the tests use to show that no reward is on
        // display.
        if (alerts.empty()) {
            return icons;
        }
        for (const auto& icon : alerts.back()->Query<Element>("AssetIcon")) {
            const auto& classes = icon->ClassList();
            icons.push_back(classes.back() + " " + icon->Parent()->Q<Label>("AssetValue")->Text());
        }
        return icons;
    }
};

TEST_F(MissionScreenTest, TheTrackShowsEachBoxLockedClaimableOrOpenAtItsShareOfTheStars) {
    OpenMissions(MissionReply(25, FourBoxes(1), Json::array()));
    // With 25 stars, box 1 is already received and open, box 2 at 20 can be claimed, and boxes 3
    // and 4 at 30 and 40 are locked. The last box has its own set of classes, box-2.
    EXPECT_THAT(BoxStates(), ElementsAre("box-1-open", "box-1-active", "box-1-idle", "box-2-idle"));
    for (const auto& stage : Part("MissionScreen", "progressItems")->Children()) {
        // Neighbouring boxes are 10 stars apart, as is the first from zero, so all four segments
        // have the same share.
        EXPECT_TRUE(stage->ClassListContains("percent10"));
        EXPECT_FLOAT_EQ(stage->GetComputedStyle().flexGrow, 10) << "the style sheet sizes the segment";
    }
    // 25 of the track's 40 stars are 62.5 percent.
    EXPECT_FLOAT_EQ(GlobalBar(), 62.5f);
    EXPECT_EQ(StarsInTitle(), "25");
    const std::vector<std::string> stars = {"10", "20", "30", "40"};
    const auto stages = Part("MissionScreen", "progressItems")->Children();
    for (std::size_t i = 0; i < stars.size(); ++i) {
        EXPECT_EQ(stages[i]->Q<Label>("star")->Text(), stars[i]);
    }
    EXPECT_TRUE(LogContains("delta: 10"));

    // A single box short of ten stars: the track still spans ten.
    Screen<MissionScreen>("MissionScreen")->Close();
    RunSeconds(0.1);
    OpenMissions(MissionReply(5, {BoxRecord(1, 5, 0)}, Json::array()));
    // A single box is also the last one and so uses the box-2 classes. It is claimable at exactly
    // 5 of 5 stars.
    EXPECT_THAT(BoxStates(), ElementsAre("box-2-active"));
    // 5 stars on a track of ten give 50, where a track ending at the box would give 100.
    EXPECT_FLOAT_EQ(GlobalBar(), 50);
}

TEST_F(MissionScreenTest, EveryStarStepTheServerAllowsHasItsShareOfTheTrack) {
    // The dev server's settings allow a box 1 to 1000 stars past the one before it.
    OpenMissions(MissionReply(0, {BoxRecord(1, 1, 0), BoxRecord(2, 8, 0), BoxRecord(3, 1008, 0)}, Json::array()));
    RunSeconds(0.1);
    const auto stages = Part("MissionScreen", "progressItems")->Children();
    ASSERT_EQ(stages.size(), 3u);
    // Each step is the distance from the box before: 1 - 0, 8 - 1 and 1008 - 8.
    const std::vector<float> steps = {1, 7, 1000};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_FLOAT_EQ(stages[i]->GetComputedStyle().flexGrow, steps[i]) << "box " << i;
    }
}

TEST_F(MissionScreenTest, OnlyAClaimableBoxRocksBetweenTheShakePosesWhileItIsShown) {
    Answer("/api/v1/mission/info", MissionReply(25, FourBoxes(1), Json::array()));
    // Opened directly through the catalog, so that just 50 ms have passed when the boxes are first
    // looked at.
    ASSERT_TRUE(ScreenCatalog::Open("MissionScreen"));
    RunSeconds(0.05);
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 4u);
    // Box 0 is open and boxes 2 and 3 are locked, so none of them may be prepared for rocking.
    for (const std::size_t still : {0u, 2u, 3u}) {
        EXPECT_FALSE(boxes[still]->ClassListContains("transition-shake-idle")) << still;
    }
    const auto fresh = boxes[1];
    EXPECT_TRUE(fresh->ClassListContains("transition-shake-idle"));
    EXPECT_FALSE(fresh->ClassListContains("transition-shake-active")) << "the rocking starts after 100 ms";
    // Brings the total to about 150 ms, past the start of the rocking.
    RunSeconds(0.1);
    EXPECT_TRUE(fresh->ClassListContains("transition-shake-active"));
    std::vector<bool> poses;
    for (int frame = 0; frame < 60; ++frame) {
        RunSeconds(1.0 / 60);
        // Notes the pose only when it differs from the last one noted, so the list's length counts
        // changes and not frames.
        if (poses.empty() || poses.back() != fresh->ClassListContains("transition-shake-active")) {
            poses.push_back(fresh->ClassListContains("transition-shake-active"));
        }
    }
    // Four entries mean at least three changes of pose within the one second watched. A swing that
    // did not start the next would give fewer.
    EXPECT_GE(poses.size(), 4u) << "each end of a swing starts the next";
}

TEST_F(MissionScreenTest, OpeningABoxShowsItsRewardsAndReloadsEverything) {
    // With 35 stars the third box, at 30, can be claimed as well as the second.
    OpenMissions(MissionReply(35, FourBoxes(1), Json::array()));
    const int missionLoads = RequestCount("/api/v1/mission/info");
    const int playerLoads = RequestCount("/api/v1/game/player_info");
    // The reply's 80 and 150 differ from what box 3 gives, so the alert's 20 diamonds and gun 3
    // must come from the box record.
    Answer("/api/v1/mission/receive_progress_reward", {{"stage_id", 3}, {"diamonds", 80}, {"ticket", 150}});
    // Installed before the tap, since the reload follows the claim. Box 3 is now marked as
    // received.
    Answer("/api/v1/mission/info",
           MissionReply(35, {BoxRecord(1, 10, 1), BoxRecord(2, 20, 0), BoxRecord(3, 30, 1), BoxRecord(4, 40, 0)},
                        Json::array()));
    Tap(*Boxes()[2]);
    // Comes before the first claim is answered and must not send a second one.
    Tap(*Boxes()[2]);
    RunSeconds(0.5);
    EXPECT_EQ(RequestCount("/api/v1/mission/receive_progress_reward"), 1) << "a tap while the claim is on its way";
    EXPECT_EQ(Sent("/api/v1/mission/receive_progress_reward"), (Json{{"stage_id", 3}}));
    EXPECT_EQ(TextOf("MissionScreen", "Title"), "Reward");
    EXPECT_THAT(RewardIcons(), ElementsAre("bg-img-diamond *20", "bg-img-gun3 * 1"));
    EXPECT_EQ(RequestCount("/api/v1/mission/info"), missionLoads + 1);
    EXPECT_EQ(RequestCount("/api/v1/game/player_info"), playerLoads + 1);
    // Box 3 has changed from claimable to open, while box 2 is untouched and can still be claimed.
    EXPECT_THAT(BoxStates(), ElementsAre("box-1-open", "box-1-active", "box-1-open", "box-2-idle"));

    TapScreenAlert("MissionScreen", "ConfirmButton");
    EXPECT_TRUE(RewardIcons().empty());
    // The second tap on the box made no sound, otherwise there would be three.
    EXPECT_EQ(OneShots("btn-ok"), 2) << "the claim and the alert's button";
}

TEST_F(MissionScreenTest, ARewardShowsEveryAmountItGivesInOrderAndNothingElse) {
    struct Case {
        BoxReward reward;
        std::vector<std::string> icons;
    };
    // The first case gives everything and fixes the order. The others leave amounts at 0, which
    // must not produce an icon.
    const std::vector<Case> cases = {
        {{.diamond = 5, .ticket = 200, .coupon = 3, .equipment = 2},
         {"bg-img-diamond *5", "bg-img-coin *200", "bg-img-ticket *3", "bg-img-gun2 * 1"}},
        {{.equipment = 2}, {"bg-img-gun2 * 1"}},
        {{.ticket = 500}, {"bg-img-coin *500"}},
    };
    for (const auto& [reward, icons] : cases) {
        std::vector<std::string> shown;
        // Calls the conversion directly on a record, so no screen is opened for these cases.
        for (const auto& icon : MissionScreen::BoxRewards(Model::MissionProgress(BoxRecord(1, 10, 0, reward)))) {
            shown.push_back(icon.iconClass + " " + icon.text);
        }
        EXPECT_EQ(shown, icons);
    }
}

TEST_F(MissionScreenTest, ARefusedClaimShowsNoRewardAndStillReloads) {
    OpenMissions(MissionReply(25, FourBoxes(0), {TaskRecord(1, "Play 3 games", 3, 3, 0)}));
    const int missionLoads = RequestCount("/api/v1/mission/info");
    // Box 1 needs 10 stars and the screen has 25, so the tap does send the claim, and it is the
    // server that refuses it.
    Refuse("/api/v1/mission/receive_progress_reward", 1005, "Not enough stars for this box yet");
    Tap(*Boxes()[0]);
    RunSeconds(0.5);
    EXPECT_EQ(ScreenAlertText("MissionScreen"), "TIPS / Not enough stars for this box yet");
    EXPECT_TRUE(RewardIcons().empty());
    // The reload happens after a refusal too, so the screen shows the server's state again.
    EXPECT_EQ(RequestCount("/api/v1/mission/info"), missionLoads + 1);

    // A reply without "error" is no success either.
    TapScreenAlert("MissionScreen", "ConfirmButton");
    // The reload after this claim fails as well, so the screen has no mission data left to draw.
    Refuse("/api/v1/mission/info", 1004, "The store is busy");
    Answer("/api/v1/mission/receive_task_reward", {{"task_id", 1}});
    Tap(*Part("MissionScreen", "taskButton"));
    RunSeconds(0.5);
    EXPECT_EQ(Part("MissionScreen", "progressItems")->ChildCount(), 0) << "a failed reload leaves both lists empty";
    EXPECT_EQ(Part("MissionScreen", "TaskList")->ChildCount(), 0);
}

TEST_F(MissionScreenTest, TasksShowTheirProgressAndAClaimShowsItsStars) {
    // One task of each kind: finished and unclaimed, unfinished, and already received. The third
    // gives 5 stars instead of the default 10.
    OpenMissions(MissionReply(0, FourBoxes(0),
                              {TaskRecord(1, "Play 3 games", 3, 3, 0), TaskRecord(2, "Collect 300 coins", 120, 300, 0),
                               TaskRecord(3, "Watch a video", 1, 1, 1, 5)}));
    const auto rows = Part("MissionScreen", "TaskList")->Children();
    ASSERT_EQ(rows.size(), 3u);
    std::vector<std::string> buttons;
    for (const auto& row : rows) {
        buttons.push_back(row->Q<Label>("taskButtonTitle")->Text());
    }
    EXPECT_THAT(buttons, ElementsAre("Receive", "Incomplete", "Received"));
    EXPECT_EQ(rows[1]->Q<ProgressBar>("taskProgress")->Title(), "120/300");
    // 120 of 300 are 40 percent; the bar's value is a percentage, while its title shows the plain
    // numbers.
    EXPECT_FLOAT_EQ(rows[1]->Q<ProgressBar>("taskProgress")->Value(), 40);
    EXPECT_EQ(rows[2]->Q<Label>("taskReward")->Text(), "x5");

    Answer("/api/v1/mission/receive_task_reward", {{"task_id", 1}, {"star", 10}, {"stars", 10}});
    // The state after the claim: 10 stars, and the first task received.
    Answer("/api/v1/mission/info",
           MissionReply(10, FourBoxes(0),
                        {TaskRecord(1, "Play 3 games", 3, 3, 1), TaskRecord(2, "Collect 300 coins", 120, 300, 0),
                         TaskRecord(3, "Watch a video", 1, 1, 1, 5)}));
    Tap(*rows[0]->Q("taskButton"));
    RunSeconds(0.5);
    EXPECT_EQ(Sent("/api/v1/mission/receive_task_reward"), (Json{{"task_id", 1}}));
    EXPECT_EQ(TextOf("MissionScreen", "Title"), "Reward");
    EXPECT_THAT(RewardIcons(), ElementsAre("bg-img-star *10"));
    // Looked up again, because the rows held above are from before the reload.
    EXPECT_EQ(Part("MissionScreen", "TaskList")->ChildAt(0)->Q<Label>("taskButtonTitle")->Text(), "Received");
    EXPECT_EQ(StarsInTitle(), "10");
    // 10 stars reach the first box exactly, and that is enough to make it claimable.
    EXPECT_THAT(BoxStates(), ElementsAre("box-1-active", "box-1-idle", "box-1-idle", "box-2-idle"));
}

TEST_F(MissionScreenTest, WithoutBoxesTheTrackIsLeftAsTheViewDrawsItAndTheTasksStillShow) {
    // The reply has 30 stars, which makes the 0 in the title below a result of the missing boxes
    // and not of the data.
    OpenMissions(MissionReply(30, Json::array(), {TaskRecord(1, "Play 3 games", 1, 3, 0)}));
    EXPECT_EQ(StarsInTitle(), "0");
    EXPECT_FLOAT_EQ(GlobalBar(), 0);
    EXPECT_EQ(Part("MissionScreen", "progressItems")->ChildCount(), 0);
    // The empty track does not stop the drawing, and the task list still gets its row.
    EXPECT_EQ(Part("MissionScreen", "TaskList")->ChildCount(), 1);
}

}  // namespace
}  // namespace Torvane::UI
