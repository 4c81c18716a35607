/*
 * Tests the synthesis screen, where six cards of one quality and level are composed into a new
 * one. The fixture supplies a miner, a fee and a card collection, and its helpers fill slots
 * through the card selection just as a player would, by taps with time run between them. The tests
 * follow the first card fixing the kind, the button changing from Reset to Synthesis at six cards,
 * and the ways a synthesis ends. The completions counter, fed by the screen's OnSynthesisComplete,
 * shows when the miner is told to reload.
 */
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "src/data/DataManager.h"
#include "src/ui/custom_controls/Alert.h"
#include "src/ui/frame/ScreenOpener.h"
#include "src/ui/pages/ScreenCatalog.h"
#include "src/ui/screens/miner/SynthesisScreen.h"
#include "src/utils/UtilsPlayerPrefs.h"
#include "tests/client/ui/screens/MinerScreenTest.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Torvane::UI {
namespace {

using namespace Engine::UI;

class SynthesisScreenTest : public Testing::MinerScreenTest {
protected:
    SynthesisScreenTest() {
        Answer("/api/v1/miner/info",
               {{"capacity", 2400}, {"diamonds", 60}, {"income", 0}, {"slots", 6}, {"ticket", 900}});
        Answer("/api/v1/miner/compose_info", {{"ticket_fee", 320}});
        // The collection: six Rare level 3 cards, ids 11 to 16, and a Rough one, id 20.
        Json cards = Json::array();
        // List positions follow this order: items 0 to 5 are ids 11 to 16, and item 6 is the Rough
        // card. Place() takes such a position, not an id.
        for (int id = 11; id <= 16; ++id) {
            cards.push_back(CardRecord(id, 2, 3));
        }
        cards.push_back(CardRecord(20, 1, 1));
        AnswerCardPages({cards});
    }

    void OpenSynthesis() {
        synthesis = ScreenOpener::Open<SynthesisScreen>(std::string(SynthesisScreen::kScreenName));
        // Each opening subscribes to its own screen, while completions keeps counting across
        // openings; a test that opens the screen twice must compare with an earlier count.
        completed = synthesis->OnSynthesisComplete.Subscribe([this] { ++completions; });
        RunSeconds(1);
    }

    // Taps the compose slot, then the card at `item` of the card selection it opens.
    void Place(int slot, int item) {
        Tap(*Root("SynthesisScreen")->Q("ComposeContainer")->Q("Slot" + std::to_string(slot)));
        // The selection has to be open before its list can be tapped, and closed again before the
        // next slot is.
        RunSeconds(0.5);
        Tap(*Root("CardSelectScreen")->Q("MinerCardList")->ChildAt(item));
        RunSeconds(0.5);
    }
    void FillAllSlots() {
        // Slot n gets item n, so the slots hold ids 11 to 16 in order and the Rough card is left
        // out.
        for (int slot = 0; slot < SynthesisScreen::SlotCount; ++slot) {
            Place(slot, slot);
        }
    }
    std::shared_ptr<Engine::UI::TemplateContainer> Root(std::string_view screen) { return ScreenRoot(screen); }
    std::string Fee() { return Root("SynthesisScreen")->Q("TicketCostPanel")->Q<Label>("DataValue")->Text(); }
    std::string Caption() { return Root("SynthesisScreen")->Q("ExchangeButton")->Q<Label>()->Text(); }
    // Checks the label's visibility apart from its text, because a hidden fee still reads "0".
    bool FeeShown() { return Shown(*Root("SynthesisScreen")->Q("TicketCostPanel")->Q("DataValue")); }
    bool ActionDimmed() { return Root("SynthesisScreen")->Q("ExchangeButton")->ClassListContains("disabled"); }
    // An empty slot carries the class card-type-0.
    bool SlotEmpty(int slot) {
        return Root("SynthesisScreen")->Q("Slot" + std::to_string(slot))->ClassListContains("card-type-0");
    }
    void PressAction() { Tap(*Root("SynthesisScreen")->Q("ExchangeButton")); }
    // Takes the last alert in query order, or null when there is none, so callers must expect one
    // before using it.
    std::shared_ptr<CustomControls::Alert> LastAlert() {
        const auto alerts = Root("SynthesisScreen")->Query<CustomControls::Alert>();
        return alerts.empty() ? nullptr : alerts.back();
    }

    std::shared_ptr<SynthesisScreen> synthesis;
    Engine::Subscription completed;
    int completions = 0;
};

TEST_F(SynthesisScreenTest, TheFirstCardFixesTheQualityAndLevelTheOthersMustHaveAndShowsTheirFee) {
    OpenSynthesis();
    EXPECT_EQ(Root("SynthesisScreen")->Q("DialogTitleBar")->Q<Label>("DataValue")->Text(), "900");
    EXPECT_FALSE(FeeShown()) << "no kind is fixed, so there is no fee to show";
    EXPECT_TRUE(ActionDimmed()) << "nothing to compose or reset";
    // Item 1 is id 12, of quality 2 and level 3; these two numbers are what the fee request and
    // the later card filter must carry.
    Place(0, 1);
    EXPECT_EQ(Sent("/api/v1/miner/cards")["quality"], 0) << "the first pick may be any card";
    EXPECT_FALSE(SlotEmpty(0));
    EXPECT_EQ(Sent("/api/v1/miner/compose_info"), (Json{{"quality", 2}, {"level", 3}}));
    EXPECT_EQ(Fee(), "320");
    EXPECT_TRUE(FeeShown());
    EXPECT_FALSE(ActionDimmed());
    EXPECT_EQ(synthesis->Quality(), 2);
    EXPECT_EQ(synthesis->Level(), 3);
    EXPECT_EQ(Caption(), "Reset");

    // The selection now lists only such cards, the placed one shown as taken.
    Tap(*Root("SynthesisScreen")->Q("Slot1"));
    RunSeconds(0.5);
    EXPECT_EQ(Sent("/api/v1/miner/cards"), (Json{{"page", 1}, {"size", 20}, {"quality", 2}, {"level", 3}}));
    // Item 1 is still id 12, now marked as taken by slot 0. The next tap picks id 13 for slot 1.
    EXPECT_TRUE(Root("CardSelectScreen")->Q("MinerCardList")->ChildAt(1)->ClassListContains("select-1"));
    Tap(*Root("CardSelectScreen")->Q("MinerCardList")->ChildAt(2));
    RunSeconds(0.5);

    // Replacing a placed card keeps what the first one fixed, without asking for the fee again.
    Place(0, 3);
    EXPECT_EQ(RequestCount("/api/v1/miner/compose_info"), 1);
    EXPECT_EQ(Fee(), "320");
    EXPECT_EQ(synthesis->Quality(), 2);
}

TEST_F(SynthesisScreenTest, WithFewerThanSixCardsTheButtonResetsTheSlotsAndUnlocksTheKind) {
    OpenSynthesis();
    // Five cards are one short of SlotCount, the largest number that still leaves the button on
    // Reset.
    for (int slot = 0; slot < 5; ++slot) {
        Place(slot, slot);
    }
    EXPECT_EQ(Caption(), "Reset");
    PressAction();
    RunSeconds(0.2);

    EXPECT_EQ(RequestCount("/api/v1/miner/compose"), 0);
    for (int slot = 0; slot < SynthesisScreen::SlotCount; ++slot) {
        EXPECT_TRUE(SlotEmpty(slot)) << slot;
    }
    // Resetting sets the fee back to 0 and hides it, and quality and level return to 0, which
    // again lets any card be picked first.
    EXPECT_EQ(Fee(), "0");
    EXPECT_FALSE(FeeShown());
    EXPECT_TRUE(ActionDimmed()) << "emptied, the slots hold nothing to compose or reset";
    EXPECT_EQ(synthesis->Quality(), 0);
    EXPECT_EQ(synthesis->Level(), 0);
    EXPECT_EQ(Caption(), "Reset");
}

TEST_F(SynthesisScreenTest, SixCardsAreComposedOnceTheNewCardRevealedAndSkipClosesBothAndTellsTheMiner) {
    OpenSynthesis();
    FillAllSlots();
    EXPECT_EQ(Caption(), "Synthesis");
    // The 580 tickets are the 900 held less the fee of 320.
    Answer("/api/v1/miner/compose", {{"new_card", CardRecord(30, 2, 4)}, {"ticket", 580}});

    PressAction();
    PressAction();
    RunSeconds(0.5);

    EXPECT_EQ(RequestCount("/api/v1/miner/compose"), 1) << "a second press while the first is on its way does nothing";
    // The ids go out in slot order.
    EXPECT_EQ(Sent("/api/v1/miner/compose"), (Json{{"card_ids", {11, 12, 13, 14, 15, 16}}}));
    ASSERT_TRUE(IsOpen("CardOpenScreen"));
    // A long run shows that the reveal does not close by itself; completion is reported only after
    // the skip.
    RunSeconds(10);
    EXPECT_EQ(Root("CardOpenScreen")->Q("CardPanel")->Q<Label>("cardName")->Text(), "Level 4");
    EXPECT_TRUE(IsOpen("CardOpenScreen")) << "the new card stays until the player skips";
    EXPECT_EQ(completions, 0);

    Tap(*Root("CardOpenScreen")->Q("SkipBtn"));
    RunSeconds(0.1);
    EXPECT_FALSE(IsOpen("CardOpenScreen"));
    EXPECT_FALSE(IsOpen("SynthesisScreen"));
    EXPECT_EQ(completions, 1);
}

TEST_F(SynthesisScreenTest, AnAnswerWithoutTheNewCardIsASuccessAndARefusalAFailureAndBothReloadTheMiner) {
    struct Case {
        const char* name;
        bool refused;
        const char* title;
    };
    const std::vector<Case> cases = {
        {"accepted without a card", false, "TIPS"},
        {"refused", true, "Synthesis Failed"},
    };
    for (const auto& [name, refused, title] : cases) {
        SCOPED_TRACE(name);
        OpenSynthesis();
        // The counter runs on over both cases, so each one is measured from its own start.
        const int before = completions;
        FillAllSlots();
        if (refused) {
            Refuse("/api/v1/miner/compose", 1005, "Tickets are not enough");
        } else {
            // A null card is still an accepted synthesis: no reveal opens, and the alert keeps the
            // ordinary title.
            Answer("/api/v1/miner/compose", {{"new_card", nullptr}});
        }
        PressAction();
        RunSeconds(0.5);

        EXPECT_FALSE(IsOpen("CardOpenScreen"));
        ASSERT_TRUE(LastAlert());
        EXPECT_EQ(LastAlert()->Q<Label>("Title")->Text(), title);
        Tap(*LastAlert()->Q("ConfirmButton"));
        RunSeconds(0.1);
        EXPECT_FALSE(IsOpen("SynthesisScreen"));
        EXPECT_EQ(completions, before + 1) << "the miner screen reloads the cards the server holds now";
    }
}

TEST_F(SynthesisScreenTest, ASynthesisOpenedFromTheMinerScreenMakesItReloadWhenItEndsEvenInFailure) {
    // The miner screen loads its slots as it opens, so this answer has to come first.
    Answer("/api/v1/miner/card_slots", {{"harvest", 0}, {"slots", Json::array()}});
    ASSERT_TRUE(ScreenCatalog::Open("MiningScreen"));
    RunSeconds(1);
    Tap(*Root("MiningScreen")->Q("SynthesisBtn"));
    RunSeconds(1);
    FillAllSlots();
    // Taken after the miner screen has loaded, so the one further request can only come from the
    // end of the synthesis.
    const int slotLoads = RequestCount("/api/v1/miner/card_slots");
    Refuse("/api/v1/miner/compose", 1007, "There is no such card");
    PressAction();
    RunSeconds(0.5);
    // Closing the failure with Cancel must end the synthesis just as Confirm does in the test
    // above.
    Tap(*LastAlert()->Q("CancelButton"));
    RunSeconds(0.5);
    EXPECT_FALSE(IsOpen("SynthesisScreen"));
    EXPECT_EQ(RequestCount("/api/v1/miner/card_slots"), slotLoads + 1);
}

TEST_F(SynthesisScreenTest, APullDownEmptiesTheSlotsWithoutReloadingTheTickets) {
    OpenSynthesis();
    Place(0, 0);
    const int infoLoads = RequestCount("/api/v1/miner/info");
    const auto list = Root("SynthesisScreen")->Q<ScrollView>("dialog-scroll-view");
    // The pull is a downward drag of 50 that is then let go; the slots are checked after a short
    // run.
    list->BeginDrag();
    list->DragBy({0, 50});
    list->EndDrag();
    RunSeconds(0.2);
    EXPECT_TRUE(SlotEmpty(0));
    EXPECT_EQ(Fee(), "0");
    EXPECT_EQ(RequestCount("/api/v1/miner/info"), infoLoads);
}

TEST_F(SynthesisScreenTest, TheSynthesisStageOfTheTutorialShowsHalfASecondAfterTheLoadEvenAFailedOne) {
    Utils::UtilsPlayerPrefs::DeleteDesKey("tutorial");
    // Eleven stages done makes the twelfth the next one, and tapping its highlight must record 12.
    Data::DataManager::Instance().SetTutorialDone(11);
    Refuse("/api/v1/miner/info", 1004, "The store is busy");
    // Opened directly, because OpenSynthesis() would run a whole second and miss the moment before
    // the highlight appears. The checks fall at 0.4 and 0.7 seconds, on either side of the half
    // second.
    ScreenOpener::Open<SynthesisScreen>(std::string(SynthesisScreen::kScreenName));
    RunSeconds(0.4);
    EXPECT_FALSE(Root("SynthesisScreen")->Q("highlight"));
    RunSeconds(0.3);
    ASSERT_TRUE(Root("SynthesisScreen")->Q("highlight"));
    Tap(*Root("SynthesisScreen")->Q("highlight"));
    EXPECT_EQ(Data::DataManager::Instance().GetTutorialDone(), 12);
}

TEST_F(SynthesisScreenTest, ThePlusOfTheTitleBarAsksForTheTicketShop) {
    OpenSynthesis();
    Tap(*Root("SynthesisScreen")->Q("DialogTitleBar")->Q("iconAdd"));
    EXPECT_NE(scenes.CurrentScene().Find("MinerPayScreen"), nullptr);
    EXPECT_EQ(OneShots("btn-ok"), 1);
}

}  // namespace
}  // namespace Torvane::UI
