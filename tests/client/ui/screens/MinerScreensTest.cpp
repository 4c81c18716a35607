/*
 * Runs the miner screen, together with the card selection and synthesis screens it opens, against
 * prepared server answers. A test installs its answers, opens the screen, taps or drags elements,
 * runs simulated time so that replies and timers take effect, and then checks the labels, the last
 * request sent and the number of requests. Counts are compared with a baseline taken after
 * opening, because opening already loads data. An answer or refusal installed later replaces the
 * earlier one for the same address, which is how a test changes the server's state midway.
 */
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "src/data/DataManager.h"
#include "src/ui/custom_controls/TutorialManger.h"
#include "src/ui/pages/ScreenCatalog.h"
#include "src/ui/screens/miner/CardSelectScreen.h"
#include "src/ui/screens/miner/MinerScreen.h"
#include "src/utils/Utils.h"
#include "src/utils/UtilsPlayerPrefs.h"
#include "tests/client/ui/screens/MinerScreenTest.h"

#include <gmock/gmock.h>

namespace Torvane::UI {
namespace {

using namespace Engine::UI;
using ::testing::ElementsAre;

class MinerScreensTest : public Testing::MinerScreenTest {
protected:
    // Defaults that let the screen open with no slots and no cards. A test that needs others
    // installs them before OpenMiner, since the first loads go out on opening.
    MinerScreensTest() {
        Answer("/api/v1/miner/info", MinerInfo(120, 500));
        Answer("/api/v1/miner/card_slots", {{"harvest", 45}, {"slots", Json::array()}});
        AnswerCardPages({});
    }

    static Json MinerInfo(int income, int capacity) {
        return {{"capacity", capacity}, {"diamonds", 60}, {"income", income}, {"slots", 6}, {"ticket", 10}};
    }
    // Opens the miner screen as the home page does and lets its first loads be answered.
    std::shared_ptr<MinerScreen> OpenMiner() {
        // The catalog and the scene know this screen as "MiningScreen", although its class is
        // MinerScreen.
        EXPECT_TRUE(ScreenCatalog::Open("MiningScreen"));
        RunSeconds(1);
        return Screen<MinerScreen>("MiningScreen");
    }
    std::string Text(std::string_view screen, std::string_view container, std::string_view name) {
        return ScreenRoot(screen)->Q(container)->Q<Label>(name)->Text();
    }
    std::vector<std::string> TabNames(std::string_view screen) {
        std::vector<std::string> names;
        for (const auto& tab : ScreenRoot(screen)->Q("QualityTabs")->Children()) {
            // The selected tab is marked in the text, so one comparison checks the names, their
            // order and which tab is active.
            names.push_back(tab->Q<Label>("mind-card-type-name")->Text() +
                            (tab->ClassListContains("active") ? " (active)" : ""));
        }
        return names;
    }
    // The index counts from 0 while the server's slot numbers count from 1: Slot(2) is the
    // server's slot 3.
    std::shared_ptr<Element> Slot(int index) { return ScreenRoot("MiningScreen")->Q("SlotsView")->ChildAt(index); }
    // Drags the screen's list down from its top, past the safe offset.
    void PullDown(std::string_view screen) {
        const auto list = ScreenRoot(screen)->Q<ScrollView>("dialog-scroll-view");
        list->BeginDrag();
        list->DragBy({0, 50});
        list->EndDrag();
    }
};

TEST_F(MinerScreensTest, TheScreenShowsTheServersMinerSlotsAndCardsAndRedrawsWithEveryNewRecord) {
    // The null in the middle is an empty slot. It must keep its place, so that the card of slot 3
    // is still drawn third.
    Answer("/api/v1/miner/card_slots",
           {{"harvest", 45}, {"slots", {CardRecord(1, 3, 2, 1), nullptr, CardRecord(2, 1, 1, 3)}}});
    AnswerCardPages({CardPage(10, 4, 2)});
    OpenMiner();

    EXPECT_EQ(Text("MiningScreen", "DialogTitleBar", "DataValue"), "60");
    // Income and capacity from MinerInfo(120, 500), joined in one label.
    EXPECT_EQ(Text("MiningScreen", "IncomeCapacity", "DataValue"), "120 / 500");
    EXPECT_EQ(ScreenRoot("MiningScreen")->Q<Label>("HarvestLabel")->Text(), "revenue: 45/hour");
    ASSERT_EQ(ScreenRoot("MiningScreen")->Q("SlotsView")->ChildCount(), 3);
    EXPECT_TRUE(Slot(0)->Q("MindCardBig")->ClassListContains("card-type-3"));
    EXPECT_TRUE(Slot(1)->ClassListContains("card-type-0")) << "an empty slot";
    EXPECT_FALSE(Slot(0)->Q("MindCardBig")->ClassListContains("using")) << "slots do not show the in-use mark";
    EXPECT_THAT(TabNames("MiningScreen"), ElementsAre("All (active)", "Epic", "Rare", "Rough"));
    EXPECT_EQ(CardLevels("MiningScreen", "MinerCardList").size(), 4u);
    // The All tab asks with quality 0, and level 0 goes along with it.
    EXPECT_EQ(Sent("/api/v1/miner/cards"), (Json{{"page", 1}, {"size", 20}, {"quality", 0}, {"level", 0}}));

    // Another screen's reload redraws this one.
    Data::DataManager::Instance().PlayerData.Set(std::make_shared<const Model::PlayerData>(PlayerRecord(0, 75, 1)));
    // Both records are put straight into the shared data, without a request from this screen.
    Data::DataManager::Instance().Miner.Set(std::make_shared<const Model::MinerData>(MinerInfo(130, 500)));
    // No time is run after the records are set, so the labels must already be redrawn when Set
    // returns.
    EXPECT_EQ(Text("MiningScreen", "DialogTitleBar", "DataValue"), "75");
    EXPECT_EQ(Text("MiningScreen", "IncomeCapacity", "DataValue"), "130 / 500");

    // Gone, the screen is no longer subscribed.
    const auto root = ScreenRoot("MiningScreen");
    // The root is held from before the screen closes, so its labels can still be read afterwards.
    Tap(*root->Q("goBack"));
    RunSeconds(0.1);
    Data::DataManager::Instance().PlayerData.Set(std::make_shared<const Model::PlayerData>(PlayerRecord(0, 90, 1)));
    // The label keeps 75 although the shared record now says 90, which shows that the closed
    // screen no longer reacts.
    EXPECT_EQ(root->Q("DialogTitleBar")->Q<Label>("DataValue")->Text(), "75");
}

TEST_F(MinerScreensTest, SixSlotsShowThreeWholeAndTheStartOfAFourthCutOnlyAtThePanelsBorder) {
    // Six slots are more than the strip can show at once. One card and five empty slots put both
    // kinds of drawing into the measured row.
    Answer("/api/v1/miner/card_slots",
           {{"harvest", 0}, {"slots", {CardRecord(1, 3, 5, 1), nullptr, nullptr, nullptr, nullptr, nullptr}}});
    OpenMiner();

    const Engine::Rect panel = ScreenRoot("MiningScreen")->Q("minerContainer")->WorldBound();
    const Engine::Rect strip = ScreenRoot("MiningScreen")->Q("SlotsView")->WorldBound();
    // Up to 4 units of difference are allowed on either side, which leaves room for a thin border.
    EXPECT_NEAR(strip.x, panel.x, 4) << "the strip runs to the panel's border";
    EXPECT_NEAR(strip.x + strip.width, panel.x + panel.width, 4);
    // The first three slots must lie wholly inside the strip to the left, right and bottom.
    for (int i = 0; i < 3; ++i) {
        const Engine::Rect slot = Slot(i)->WorldBound();
        EXPECT_GE(slot.x, strip.x) << i;
        EXPECT_LE(slot.x + slot.width, strip.x + strip.width) << i;
        EXPECT_LE(slot.y + slot.height, strip.y + strip.height) << i;
    }
    const Engine::Rect fourth = Slot(3)->WorldBound();
    // The fourth slot has to begin more than 30 units before the strip's right edge, so that a
    // visible piece of it remains.
    EXPECT_LT(fourth.x, strip.x + strip.width - 30) << "the fourth slot shows that the strip scrolls";
}

TEST_F(MinerScreensTest, ACardPickedForATappedSlotIsMountedThereAndTheWholeScreenReloadsKeepingTheTab) {
    Answer("/api/v1/miner/card_slots",
           {{"harvest", 45}, {"slots", {CardRecord(1, 3, 2, 1), nullptr, CardRecord(2, 1, 1, 3)}}});
    AnswerCardPages({CardPage(10, 4, 2)});
    Answer("/api/v1/miner/mount", Json::object());
    // The screen object is kept so that the slot chosen by a tap can be read from it later.
    const auto miner = OpenMiner();
    Tap(*ScreenRoot("MiningScreen")->Q("QualityTabs")->ChildAt(2));  // Rare
    RunSeconds(0.5);
    // The tab at index 2 is asked for as quality 2.
    EXPECT_EQ(Sent("/api/v1/miner/cards")["quality"], 2);

    Tap(*Slot(2));
    RunSeconds(0.5);
    ASSERT_TRUE(IsOpen("CardSelectScreen"));
    // The third drawn slot has index 2 but is remembered as slot 3, the number the mount request
    // needs.
    EXPECT_EQ(miner->SelectedSlot(), 3);
    // The selection loads its own list from page 1 with quality 0, whatever tab is chosen on the
    // miner screen behind it.
    EXPECT_EQ(Sent("/api/v1/miner/cards"), (Json{{"page", 1}, {"size", 20}, {"quality", 0}, {"level", 0}}));
    const auto items = ScreenRoot("CardSelectScreen")->Q("MinerCardList")->Children();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_TRUE(items[1]->ClassListContains("no-select"));
    // Taken just before the pick, so that the reload after mounting counts as exactly one more.
    const int loadsBefore = RequestCount("/api/v1/miner/card_slots");

    Tap(*items[1]);
    RunSeconds(0.5);
    EXPECT_FALSE(IsOpen("CardSelectScreen")) << "a pick closes the selection";
    // The page starts at id 10, so the second item is card 11. The request's card_id carries the
    // record's id and not its card_id field, which is 2 for these cards.
    EXPECT_EQ(Sent("/api/v1/miner/mount"), (Json{{"card_id", 11}, {"slot", 3}}));
    EXPECT_EQ(RequestCount("/api/v1/miner/card_slots"), loadsBefore + 1) << "the screen reloaded";
    // The last card request is now the miner screen's own reload, and it must carry the tab's
    // quality again instead of the selection's 0.
    EXPECT_EQ(Sent("/api/v1/miner/cards")["quality"], 2) << "the selected tab stays";
    EXPECT_THAT(TabNames("MiningScreen"), ElementsAre("All", "Epic", "Rare (active)", "Rough"));

    // The second pick goes to index 1, the server's slot 2, and is refused. The request is still
    // sent, but the slot load count stays at its earlier value.
    Refuse("/api/v1/miner/mount", 1005, "The slot is locked");
    Tap(*Slot(1));
    RunSeconds(0.5);
    Tap(*ScreenRoot("CardSelectScreen")->Q("MinerCardList")->ChildAt(0));
    RunSeconds(0.5);
    EXPECT_EQ(Sent("/api/v1/miner/mount")["slot"], 2);
    EXPECT_EQ(RequestCount("/api/v1/miner/card_slots"), loadsBefore + 1) << "a refused mount reloads nothing";
}

TEST_F(MinerScreensTest, LoadMoreAppendsPagesKeepsTheCounterAfterAnEmptyPageAndAsksAgainAfterAFailure) {
    // A full page and a short one give 27 cards in all, so the third request gets an empty page.
    AnswerCardPages({CardPage(1, 20), CardPage(21, 7)});
    const auto miner = OpenMiner();
    EXPECT_EQ(CardLevels("MiningScreen", "MinerCardList").size(), 20u);

    miner->LoadMoreCards();
    RunSeconds(0.5);
    EXPECT_EQ(CardLevels("MiningScreen", "MinerCardList").size(), 27u);
    miner->LoadMoreCards();
    RunSeconds(0.5);
    EXPECT_EQ(CardLevels("MiningScreen", "MinerCardList").size(), 27u);
    // Three requests were answered, the last with no cards, and the counter stands at 3 even
    // though nothing was added.
    EXPECT_EQ(miner->Page(), 3) << "an empty page keeps the counter advanced";

    Refuse("/api/v1/miner/cards", 1004, "The store is busy");
    miner->LoadMoreCards();
    RunSeconds(0.5);
    // The refused request was for page 4. The counter stays at 3, so the next call asks for page 4
    // again.
    EXPECT_EQ(miner->Page(), 3) << "a failed page is asked for again";
    // The new pages are longer, but pages 1 to 3 are not loaded again. Only the 3 cards of page 4
    // are appended, and 27 + 3 gives 30.
    AnswerCardPages({CardPage(1, 20), CardPage(21, 20), CardPage(41, 20), CardPage(61, 3)});
    miner->LoadMoreCards();
    RunSeconds(0.5);
    EXPECT_EQ(Sent("/api/v1/miner/cards")["page"], 4);
    EXPECT_EQ(CardLevels("MiningScreen", "MinerCardList").size(), 30u);

    // A pull goes back to the first page.
    PullDown("MiningScreen");
    RunSeconds(0.5);
    EXPECT_EQ(miner->Page(), 1);
    // The pull replaces the list with page 1 and its 20 cards, where appending would have given
    // 50.
    EXPECT_EQ(CardLevels("MiningScreen", "MinerCardList").size(), 20u);
}

TEST_F(MinerScreensTest, AFailedOrEmptyListShowsOnlyThePlaceholder) {
    // Set before opening, so that the very first card load is the one refused.
    Refuse("/api/v1/miner/cards", 1004, "The store is busy");
    OpenMiner();
    const auto list = ScreenRoot("MiningScreen")->Q("MinerCardList");
    // The placeholder is the list's single child, so no card may be left beside it.
    ASSERT_EQ(list->ChildCount(), 1);
    EXPECT_EQ(list->ChildAt(0)->Q<Label>()->Text(), "Nothing here yet");
    EXPECT_EQ(AlertText(), "no alert") << "the home page has none";
    // The alert is looked for below the miner screen's own root, since AlertText looks at the home
    // page.
    EXPECT_EQ(ScreenRoot("MiningScreen")->Query<CustomControls::Alert>().size(), 1u) << "the alert is over the screen";
}

TEST_F(MinerScreensTest, ReceivingTheIncomeSaysSoAndReloadsTheBalancesOnlyWhileARefusalOnlyGoesToTheLog) {
    Answer("/api/v1/miner/receive", {{"income", 120}});
    OpenMiner();
    // Two baselines, because the receipt must reload the player's balances but leave the slots
    // alone.
    const int slotLoads = RequestCount("/api/v1/miner/card_slots");
    const int playerLoads = RequestCount("/api/v1/game/player_info");
    Tap(*ScreenRoot("MiningScreen")->Q("ReceiveBtn"));
    // No time runs between the two taps, so the second one comes before the first receipt can be
    // answered.
    Tap(*ScreenRoot("MiningScreen")->Q("ReceiveBtn"));
    RunSeconds(0.5);
    EXPECT_EQ(RequestCount("/api/v1/miner/receive"), 1) << "a tap while the receipt is on its way";
    const auto alerts = ScreenRoot("MiningScreen")->Query<CustomControls::Alert>();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->Q<Label>("Content")->Text(), "Receive income success!");
    EXPECT_EQ(RequestCount("/api/v1/game/player_info"), playerLoads + 1);
    EXPECT_EQ(RequestCount("/api/v1/miner/card_slots"), slotLoads);
    // The alert is closed first, so that the empty check after the refusal proves that no new one
    // was opened.
    Tap(*alerts[0]->Q("ConfirmButton"));
    EXPECT_TRUE(ScreenRoot("MiningScreen")->Query<CustomControls::Alert>().empty());

    Refuse("/api/v1/miner/receive", 1005, "Nothing to receive");
    Tap(*ScreenRoot("MiningScreen")->Q("ReceiveBtn"));
    RunSeconds(0.5);
    EXPECT_TRUE(ScreenRoot("MiningScreen")->Query<CustomControls::Alert>().empty());
    // The server's message must be found in the log, because nothing on the screen shows the
    // refusal.
    EXPECT_TRUE(LogContains("Nothing to receive"));
    EXPECT_EQ(RequestCount("/api/v1/game/player_info"), playerLoads + 1);
}

TEST_F(MinerScreensTest, ATappedCardIsRepairedOnlyAfterTheConfirmationAndTheScreenThenReloads) {
    // The ids are 10 and 11, so the child at index 1 is card 11.
    AnswerCardPages({CardPage(10, 2, 2)});
    // The cost arrives as a negative change, -20, and the dialog and the question both show it as
    // 20.
    Json info = {{"card", CardRecord(11, 2, 1)}, {"max_durability", 100}, {"ticket_cost", -20}};
    // Replaces the 80 that CardRecord sets, so the dialog's 40 can only come from the repair
    // information and not from the list.
    info["card"]["durability"] = 40;
    Answer("/api/v1/miner/repair_info", info);
    Answer("/api/v1/miner/repair", Json::object());
    OpenMiner();
    const auto list = ScreenRoot("MiningScreen")->Q("MinerCardList");
    // Looks the dialog up anew on every call and gives null while it is closed, so the same
    // expression checks both states.
    const auto dialog = [&] { return ScreenRoot("MiningScreen")->Q("DurabilityProcessLabel"); };

    Tap(*list->ChildAt(1));
    // The second tap falls before the first reply and must not ask again.
    Tap(*list->ChildAt(1));
    RunSeconds(0.5);
    EXPECT_EQ(RequestCount("/api/v1/miner/repair_info"), 1) << "a tap while the card's repair is asked for";
    EXPECT_EQ(Sent("/api/v1/miner/repair_info"), (Json{{"card_id", 11}}));
    ASSERT_TRUE(dialog());
    EXPECT_EQ(ScreenRoot("MiningScreen")->Q<Label>("DurabilityProcessLabel")->Text(), "Durability：40/100");
    EXPECT_EQ(ScreenRoot("MiningScreen")->Q("IconTokenValue")->Q<Label>("DataValue")->Text(), "20");
    Tap(*ScreenRoot("MiningScreen")->Q("CancelBtn"));
    EXPECT_FALSE(dialog()) << "Cancel closes the dialog without asking";

    Tap(*list->ChildAt(1));
    RunSeconds(0.5);
    Tap(*ScreenRoot("MiningScreen")->Q("OKBtn"));
    // The last alert found is the confirmation just opened by OK. Nothing has been sent at this
    // point.
    auto alert = ScreenRoot("MiningScreen")->Query<CustomControls::Alert>().back();
    EXPECT_EQ(alert->Q<Label>("Content")->Text(), "Are you sure you want to repair the card for 20 tickets?");
    Tap(*alert->Q("CancelButton"));
    RunSeconds(0.5);
    EXPECT_FALSE(dialog()) << "the confirmation's Cancel closes both";
    EXPECT_TRUE(ScreenRoot("MiningScreen")->Query<CustomControls::Alert>().empty());
    // Two dialogs were opened and both were cancelled, one at the dialog and one at the question,
    // so no repair may have gone out.
    EXPECT_EQ(RequestCount("/api/v1/miner/repair"), 0);

    // A new baseline for the confirmed repair, which has to reload the slots exactly once.
    const int slotLoads = RequestCount("/api/v1/miner/card_slots");
    Tap(*list->ChildAt(1));
    RunSeconds(0.5);
    Tap(*ScreenRoot("MiningScreen")->Q("OKBtn"));
    Tap(*ScreenRoot("MiningScreen")->Query<CustomControls::Alert>().back()->Q("ConfirmButton"));
    RunSeconds(0.5);
    EXPECT_FALSE(dialog());
    EXPECT_EQ(RequestCount("/api/v1/miner/repair"), 1);
    EXPECT_EQ(Sent("/api/v1/miner/repair"), (Json{{"card_id", 11}}));
    EXPECT_EQ(RequestCount("/api/v1/miner/card_slots"), slotLoads + 1);

    Refuse("/api/v1/miner/repair_info", 1007, "No such card");
    // The list is looked up again after the reload. Card 10 is tapped this time, and its refused
    // information must not open a dialog.
    Tap(*ScreenRoot("MiningScreen")->Q("MinerCardList")->ChildAt(0));
    RunSeconds(0.5);
    EXPECT_FALSE(dialog()) << "no dialog without the repair information";
}

TEST_F(MinerScreensTest, ASlotWhoseCountdownEndsReloadsTheSlotsAndARedrawStopsTheCountdownsItReplaced) {
    // Both countdowns are set relative to the current time: the first slot ends after 3 seconds,
    // the second long after the test.
    const auto now = Utils::Utils::GetTimestamp();
    Answer("/api/v1/miner/card_slots",
           {{"harvest", 45}, {"slots", {CardRecord(1, 3, 2, 1, now + 3), CardRecord(2, 1, 1, 2, now + 100)}}});
    OpenMiner();
    // Opening has already used 1 of the 3 seconds, so the first countdown is still running when
    // the baselines are taken.
    const int loads = RequestCount("/api/v1/miner/card_slots");
    const int cardLoads = RequestCount("/api/v1/miner/cards");
    // Keeps the second slot's old element alive after the redraw. Its countdown would still have
    // far to go, so a timer left running would show in its text.
    const auto firstDrawing = Slot(1);
    // Must be in place before the countdown ends. Its card settles an hour later, so the reload
    // does not lead to another one within the test.
    Answer("/api/v1/miner/card_slots", {{"harvest", 45}, {"slots", {CardRecord(1, 3, 2, 1, now + 3600)}}});
    // 1 + 2.5 seconds pass the 3-second mark by half a second, which leaves time for the reload to
    // be answered.
    RunSeconds(2.5);
    EXPECT_EQ(RequestCount("/api/v1/miner/card_slots"), loads + 1) << "one reload when the first slot settles";
    EXPECT_EQ(RequestCount("/api/v1/miner/cards"), cardLoads + 1) << "the settled card's durability in the list too";
    // The new answer has one slot where the old one had two, so the count shows that the redraw
    // took place.
    EXPECT_EQ(ScreenRoot("MiningScreen")->Q("SlotsView")->ChildCount(), 1);
    const std::string stopped = firstDrawing->Q<Label>("CountDown")->Text();
    // Long enough for a running countdown in whole seconds to change its text.
    RunSeconds(2);
    EXPECT_EQ(firstDrawing->Q<Label>("CountDown")->Text(), stopped) << "the old drawing's countdown stopped";
    EXPECT_EQ(RequestCount("/api/v1/miner/card_slots"), loads + 1);
}

TEST_F(MinerScreensTest, TheMinerStageOfTheTutorialShowsHalfASecondAfterEveryLoadEvenAFailedOne) {
    // The stored tutorial progress is cleared and stage 9 set as done, so that stage 10 is the
    // next to show.
    Utils::UtilsPlayerPrefs::DeleteDesKey("tutorial");
    Data::DataManager::Instance().SetTutorialDone(9);
    Refuse("/api/v1/miner/card_slots", 1004, "The store is busy");
    ASSERT_TRUE(ScreenCatalog::Open("MiningScreen"));
    // At 0.4 seconds the half-second delay is not over; the next 0.3 seconds bring the total to
    // 0.7 and pass it.
    RunSeconds(0.4);
    EXPECT_FALSE(ScreenRoot("MiningScreen")->Q("highlight"));
    RunSeconds(0.3);
    // The alert of the failed load lies over the screen; the stage's overlay goes on top.
    ASSERT_TRUE(ScreenRoot("MiningScreen")->Q("highlight"));
    Tap(*ScreenRoot("MiningScreen")->Q("highlight"));
    // Tapping the highlight completes the stage, which moves the number from 9 to 10.
    EXPECT_EQ(Data::DataManager::Instance().GetTutorialDone(), 10);

    // Stage 11's highlight lies on the synthesis button and opens the synthesis screen.
    RunSeconds(0.1);
    ASSERT_TRUE(ScreenRoot("MiningScreen")->Q("highlight"));
    Tap(*ScreenRoot("MiningScreen")->Q("highlight"));
    EXPECT_EQ(Data::DataManager::Instance().GetTutorialDone(), 11);
    // The same tap both completes stage 11 and acts on the button below the highlight.
    EXPECT_TRUE(IsOpen("SynthesisScreen"));
}

}  // namespace
}  // namespace Torvane::UI
