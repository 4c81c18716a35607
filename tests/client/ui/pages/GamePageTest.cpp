/*
 * Checks the game page from the running totals to the way home. The tests raise the
 * GameController's events in place of real play; OnReward redraws the totals, and OnGameOver sends
 * the settlement and then opens the SettleAlert. From there OK leads home directly, while the
 * video button goes through a video, a diamond claim and an alert first. Server answers are
 * registered before the event that needs them, and the loop has to run before replies, dialogs or
 * scene changes can be seen.
 */
#include "engine/core/Loop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "src/data/DataManager.h"
#include "src/game/GameController.h"
#include "src/ui/custom_controls/AssetItem.h"
#include "src/ui/custom_controls/SettleAlert.h"
#include "tests/client/ui/pages/PageTest.h"

#include <gmock/gmock.h>

namespace Torvane::UI {
namespace {

using namespace Engine::UI;
using CustomControls::AssetItem;
using CustomControls::SettleAlert;
using Testing::PageTest;

// The game scene with its page; the game's parameters are left out, so no barrel comes and the
// tests announce what the game collected themselves.
class GamePageTest : public PageTest {
protected:
    GamePageTest() {
        StoreToken();
        Data::DataManager::Instance().SetAppConfig(Json{{"support-tokens", "usdt,weth"}});
        // This is 2^53 + 1, the first whole number a double cannot hold. Passing the id through a
        // double anywhere would send 9007199254740992 and fail the exact comparisons below.
        Data::DataManager::Instance().LastGameLogID = 9'007'199'254'740'993;
        // The default answer leaves videos over, so the video button is offered unless a test
        // replaces this.
        Answer("/api/v1/game/game_settle", Json{{"diamond_videos_left", 3}});
        // Several tests end in the home scene, whose loads then find their answers here.
        AnswerHomeLoads(PlayerRecord(120, 60, 9));
        Enter("GameScene");
    }

    // Looked up afresh on each call, because entering the scene again replaces the controller.
    Game::GameController& Controller() {
        return *scenes.CurrentScene().Find("GameController")->GetComponent<Game::GameController>();
    }
    // What the token panel shows: symbol and amount of each item, in order.
    std::vector<std::string> TokenTotals() {
        std::vector<std::string> shown;
        for (const auto& item : Find("TokenPanel")->Query<AssetItem>()) {
            shown.push_back(item->Symbol() + " " + item->Q<Label>("AssetValue")->Text());
        }
        return shown;
    }
    std::shared_ptr<SettleAlert> Settlement() {
        // The last dialog found is taken, and null means none is open, so tests assert on it
        // before looking inside.
        const auto dialogs = Root()->Query<SettleAlert>();
        return dialogs.empty() ? nullptr : dialogs.back();
    }
    double TimeScale() { return loop().GetTime().TimeScale(); }
};

TEST_F(GamePageTest, TheRunningTotalsShowTheSupportedTokensOnlyInTheirConfiguredOrder) {
    EXPECT_EQ(Find<Label>("CoinValue")->Text(), "0");
    EXPECT_THAT(TokenTotals(), ::testing::ElementsAre("usdt 0", "weth 0"));

    // "wbtc" is not among the configured "usdt,weth": the coins change, but no item is added for
    // it.
    Controller().OnReward.Raise(35, {{"wbtc", 0.5f}});
    EXPECT_EQ(Find<Label>("CoinValue")->Text(), "35");
    EXPECT_THAT(TokenTotals(), ::testing::ElementsAre("usdt 0", "weth 0"));

    Controller().OnReward.Raise(48, {{"wbtc", 0.5f}, {"weth", 0.25f}});
    EXPECT_THAT(TokenTotals(), ::testing::ElementsAre("usdt 0", "weth 0.25"));
}

TEST_F(GamePageTest, TheEndOfTheGameIsSettledInCollectionOrderWithTheFloatTotalsWidened) {
    // The tokens come in the opposite order to the configuration, so the request shows which order
    // it follows. 0.1f widened to a double is 0.10000000149011612, while 2.5 is exact and stays
    // 2.5.
    Controller().OnGameOver.Raise(120, {{"weth", 0.1f}, {"usdt", 2.5f}});
    RunSeconds(0.5);
    EXPECT_EQ(Sent("/api/v1/game/game_settle").dump(),
              R"({"coin":120,"game_log_id":9007199254740993,"tokens":[)"
              R"({"symbol":"weth","balance":0.10000000149011612},{"symbol":"usdt","balance":2.5}]})");
    const auto dialog = Settlement();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->Q<Label>("CoinValue")->Text(), "120");
    EXPECT_TRUE(Shown(*dialog->Q("TokenArea")));
    EXPECT_TRUE(Shown(*dialog->Q("WatchButton")));
    EXPECT_EQ(TimeScale(), 1) << "the game runs on behind the settlement";

    Tap(*dialog->Q("SettleOK"));
    RunSeconds(0.1);
    EXPECT_TRUE(LogContains("OkCallback"));
    EXPECT_EQ(SceneName(), "HomeScene");
}

TEST_F(GamePageTest, AGameWithNothingCollectedStillSettlesAndShowsNoTokenArea) {
    // An empty game is still reported, with the token list sent as an empty array and not left
    // out.
    Controller().OnGameOver.Raise(0, {});
    RunSeconds(0.5);
    EXPECT_EQ(Sent("/api/v1/game/game_settle").dump(), R"({"coin":0,"game_log_id":9007199254740993,"tokens":[]})");
    ASSERT_TRUE(Settlement());
    EXPECT_EQ(Settlement()->Q<Label>("CoinValue")->Text(), "0");
    EXPECT_FALSE(Shown(*Settlement()->Q("TokenArea")));
}

TEST_F(GamePageTest, AFailedSettlementIsShownAndTheSettlementDialogFollowsAnywayWithoutTheVideo) {
    // Takes the place of the successful answer that the fixture registered.
    Refuse("/api/v1/game/game_settle", 1005, "This game's result cannot be accepted");
    Controller().OnGameOver.Raise(30, {});
    RunSeconds(0.5);
    EXPECT_EQ(AlertText(), "TIPS / This game's result cannot be accepted");
    const auto dialog = Settlement();
    ASSERT_TRUE(dialog);
    // Of two siblings, the later one is drawn on top, so the higher index is the dialog's.
    EXPECT_GT(Root()->IndexOf(*dialog), Root()->IndexOf(*TopAlert())) << "the dialog lies on top";
    EXPECT_FALSE(Shown(*dialog->Q("WatchButton"))) << "no diamonds can come for a game the server refused";
}

TEST_F(GamePageTest, TheDiamondVideoIsNotOfferedOnceTheDaysVideosAreUsedUp) {
    // A count of zero and a reply without the field must both hide the button.
    for (const Json& settled : {Json{{"diamond_videos_left", 0}}, Json::object()}) {
        // The scene is entered again for each reply, so a dialog from the round before cannot be
        // the one that is found.
        Enter("GameScene");
        Answer("/api/v1/game/game_settle", settled);
        Controller().OnGameOver.Raise(30, {});
        RunSeconds(0.5);
        ASSERT_TRUE(Settlement()) << settled;
        EXPECT_FALSE(Shown(*Settlement()->Q("WatchButton"))) << settled;
    }
}

TEST_F(GamePageTest, TheDiamondVideoClaimsForThisGameOnTheMainThreadAndThenGoesHome) {
    Answer("/api/v1/game/exchange_diamond", Json::object());
    videos.SetReady(true);
    Controller().OnGameOver.Raise(80, {});
    RunSeconds(0.5);
    Tap(*Settlement()->Q("WatchButton"));
    // The second tap comes while the first video is showing and must not start another.
    Tap(*Settlement()->Q("WatchButton"));
    RunSeconds(0.1);
    ASSERT_EQ(videos.Shows().size(), 1u) << "a tap while the video plays";
    EXPECT_EQ(TopAlert(), nullptr);

    // The event arrives on a thread other than the main one. The claim has to wait for the loop,
    // so the count is still 0 until RunSeconds lets the main thread take it up.
    RaiseVideoEvent(videos.OnReward, "imp-7");
    EXPECT_EQ(RequestCount("/api/v1/game/exchange_diamond"), 0) << "nothing runs on the SDK's thread";
    RunSeconds(0.5);
    EXPECT_EQ(Sent("/api/v1/game/exchange_diamond").dump(), R"({"ad_id":"imp-7","game_log_id":9007199254740993})");
    // The game scene had not loaded the player before, so this one request belongs to the
    // successful claim.
    EXPECT_EQ(RequestCount("/api/v1/game/player_info"), 1);
    EXPECT_EQ(AlertText(), "TIPS / Get diamond success");
    EXPECT_TRUE(Settlement()) << "the settlement dialog stays until the scene changes";
    TapAlert("ConfirmButton");
    RunSeconds(0.1);
    EXPECT_EQ(SceneName(), "HomeScene");
}

TEST_F(GamePageTest, AFailedVideoOrARefusedClaimStillLeadsHome) {
    Controller().OnGameOver.Raise(80, {});
    RunSeconds(0.5);
    // The videos were not made ready, so this tap leads to the failure alert, and the game scene
    // stays until that alert is confirmed.
    Tap(*Settlement()->Q("WatchButton"));
    RunSeconds(0.1);
    EXPECT_EQ(AlertText(), "TIPS / Play video failed, please try again later");
    EXPECT_EQ(SceneName(), "GameScene");
    TapAlert("ConfirmButton");
    RunSeconds(0.1);
    EXPECT_EQ(SceneName(), "HomeScene");

    // A second game, this time with a video that plays and a claim that the server turns down.
    Enter("GameScene");
    Refuse("/api/v1/game/exchange_diamond", 1006, "Diamonds for this game were claimed already");
    videos.SetReady(true);
    Controller().OnGameOver.Raise(80, {});
    RunSeconds(0.5);
    Tap(*Settlement()->Q("WatchButton"));
    RaiseVideoEvent(videos.OnReward, "imp-8");
    RunSeconds(0.5);
    EXPECT_EQ(SceneName(), "HomeScene") << "a refused claim goes home at once";
    // One load for each of the two arrivals at home. A reload after the refused claim would make
    // it 3.
    EXPECT_EQ(RequestCount("/api/v1/game/player_info"), 2) << "only the home page's own load";
}

TEST_F(GamePageTest, ThePauseMenuStopsTimeAndQuittingLeavesWithoutASettlement) {
    // Pausing sets the time scale to 0, and both buttons of the alert have to set it back to 1.
    Tap("pauseButton");
    EXPECT_EQ(TimeScale(), 0);
    EXPECT_EQ(AlertText(), "Pause / Game Paused");
    TapAlert("ConfirmButton");
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_EQ(TopAlert(), nullptr);

    Tap("pauseButton");
    EXPECT_EQ(TopAlert()->Q<Button>("CancelButton")->Text(), "Quit Game");
    TapAlert("CancelButton");
    EXPECT_EQ(TimeScale(), 1) << "time runs again before the home scene loads";
    // Time must pass here for the scene change, and it would also bring out a settlement sent by
    // mistake before the count is checked.
    RunSeconds(0.5);
    EXPECT_EQ(SceneName(), "HomeScene");
    EXPECT_EQ(RequestCount("/api/v1/game/game_settle"), 0);
}

}  // namespace
}  // namespace Torvane::UI
