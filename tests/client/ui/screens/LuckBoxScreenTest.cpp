/*
 * These tests drive the luck box screen through its UI and check what the player sees and which
 * requests go out. The fixture queues the miner and offer replies in its constructor, so a test
 * that wants another reply replaces it before opening the screen or tapping. From there a test
 * opens the screen, taps an offer's buy button, answers the alert, and compares request counts,
 * sounds, open screens and events. Time moves only through `RunSeconds`, so whatever a tap sets
 * off is checked after enough time has been run.
 */
#include "engine/ui/Label.h"
#include "src/data/DataManager.h"
#include "src/ui/custom_controls/Alert.h"
#include "src/ui/pages/ScreenCatalog.h"
#include "src/ui/screens/miner/CardOpenScreen.h"
#include "src/ui/screens/miner/LuckBoxScreen.h"
#include "src/utils/UtilsPlayerPrefs.h"
#include "tests/client/ui/screens/MinerScreenTest.h"

#include <gmock/gmock.h>

namespace Torvane::UI {
namespace {

using namespace Engine::UI;
using ::testing::ElementsAre;

class LuckBoxScreenTest : public Testing::MinerScreenTest {
protected:
    LuckBoxScreenTest() {
        Answer("/api/v1/miner/info",
               {{"capacity", 2400}, {"diamonds", 60}, {"income", 0}, {"slots", 6}, {"ticket", 480}});
        // The position and the `index` of an offer differ on purpose: the first offer has index 2
        // and the second index 1. A screen that sent the position instead of the index would be
        // caught. The negative price checks how a sign is treated.
        Answer("/api/v1/miner/draw_config", Offers({{5, 2, 50}, {1, 1, -10}}));
    }

    struct Offer {
        int cardCount;
        int index;
        int ticket;
    };
    static Json Offers(const std::vector<Offer>& offers) {
        Json items = Json::array();
        for (const auto& [cardCount, index, ticket] : offers) {
            items.push_back({{"card_count", cardCount}, {"index", index}, {"ticket", ticket}});
        }
        return {{"items", items}};
    }
    // Runs a second after opening so that the replies are in and the offers are drawn before the
    // test looks at them.
    std::shared_ptr<LuckBoxScreen> OpenLuckBox() {
        EXPECT_TRUE(ScreenCatalog::Open("LuckBoxScreen"));
        RunSeconds(1);
        return scenes.CurrentScene().Find("LuckBoxScreen")->GetComponent<LuckBoxScreen>();
    }
    // Counts by place in the container, not by the server's `index`: `Offer(0)` is the offer whose
    // index is 2.
    std::shared_ptr<Element> Offer(int index) { return ScreenRoot("LuckBoxScreen")->Q("BoxContainer")->ChildAt(index); }
    // Returns null when the screen has no alert, which is how the tests see that one has closed.
    // With several, it takes the last the query finds.
    std::shared_ptr<CustomControls::Alert> LastAlert() {
        const auto alerts = ScreenRoot("LuckBoxScreen")->Query<CustomControls::Alert>();
        return alerts.empty() ? nullptr : alerts.back();
    }
};

TEST_F(LuckBoxScreenTest, TheOffersShowTheirCardsAndPriceAndTheTitleBarTheTickets) {
    OpenLuckBox();

    EXPECT_EQ(ScreenRoot("LuckBoxScreen")->Q("DialogTitleBar")->Q<Label>("DataValue")->Text(), "480");
    ASSERT_EQ(ScreenRoot("LuckBoxScreen")->Q("BoxContainer")->ChildCount(), 2);
    EXPECT_EQ(Offer(0)->Q<Label>("Title")->Text(), "Include 5 cards");
    EXPECT_EQ(Offer(0)->Q("DiamondValue")->Q<Label>("DataValue")->Text(), "50");
    EXPECT_EQ(Offer(1)->Q<Label>("Title")->Text(), "Include 1 card");
    EXPECT_EQ(Offer(1)->Q("DiamondValue")->Q<Label>("DataValue")->Text(), "-10") << "the sign as the server sends it";

    // The list shows this price as -10, while the alert's sentence gives the cost without its
    // sign, as 10.
    Tap(*Offer(1)->Q("BuyBtn"));
    ASSERT_TRUE(LastAlert());
    EXPECT_EQ(LastAlert()->Q<Label>("Content")->Text(), "You will get 1 card randomly cost 10 tickets.");
    Tap(*LastAlert()->Q("CancelButton"));
    // The alert needs time to leave the screen after the tap, so its absence is checked only after
    // half a second.
    RunSeconds(0.5);
    EXPECT_FALSE(LastAlert());
    EXPECT_EQ(RequestCount("/api/v1/miner/draw"), 0);
}

TEST_F(LuckBoxScreenTest, AConfirmedDrawSoundsTheChestTellsTheMinerRevealsTheCardsAndReloads) {
    const auto box = OpenLuckBox();
    int drawn = 0;
    const auto subscription = box->OnDrawComplete.Subscribe([&drawn] { ++drawn; });
    // The price of 50 taken from the 480 tickets leaves 430. The same 430 goes into the player
    // record, as the home page's coins are read from there.
    Answer("/api/v1/miner/draw", {{"cards", {CardRecord(31, 1, 1), CardRecord(32, 2, 1)}}, {"ticket", 430}});
    Answer("/api/v1/game/player_info", PlayerRecord(430, 60, 10));
    // Opening the screen has already made these requests, so the reload is measured as one more
    // than the counts taken here.
    const int infoLoads = RequestCount("/api/v1/miner/info");
    const int offerLoads = RequestCount("/api/v1/miner/draw_config");

    Tap(*Offer(0)->Q("BuyBtn"));
    Tap(*LastAlert()->Q("ConfirmButton"));
    RunSeconds(0.2);

    // The first offer was tapped, and its own index 2 is sent rather than its position 0.
    EXPECT_EQ(Sent("/api/v1/miner/draw"), (Json{{"index", 2}}));
    EXPECT_EQ(OneShots("chest"), 1);
    EXPECT_EQ(drawn, 1);
    ASSERT_TRUE(IsOpen("CardOpenScreen"));
    EXPECT_EQ(RequestCount("/api/v1/miner/info"), infoLoads + 1);
    EXPECT_EQ(RequestCount("/api/v1/miner/draw_config"), offerLoads + 1);
    EXPECT_EQ(Root()->Q<Label>("CoinValue")->Text(), "430") << "the home page's coins are the tickets left";
    EXPECT_TRUE(IsOpen("LuckBoxScreen")) << "the luck box stays under the reveal";
}

TEST_F(LuckBoxScreenTest, ARefusedDrawShowsOnlyTheServersAlert) {
    const auto box = OpenLuckBox();
    int drawn = 0;
    const auto subscription = box->OnDrawComplete.Subscribe([&drawn] { ++drawn; });
    Refuse("/api/v1/miner/draw", 1005, "Tickets are not enough");

    Tap(*Offer(0)->Q("BuyBtn"));
    Tap(*LastAlert()->Q("ConfirmButton"));
    RunSeconds(0.5);

    // The alert found here carries the server's words, so it is no longer the one that asked for
    // confirmation.
    EXPECT_EQ(LastAlert()->Q<Label>("Content")->Text(), "Tickets are not enough");
    EXPECT_EQ(OneShots("chest"), 0);
    EXPECT_EQ(drawn, 0);
    EXPECT_FALSE(IsOpen("CardOpenScreen"));
}

TEST_F(LuckBoxScreenTest, NoOffersOrAFailedLoadShowThePlaceholderAndTheTutorialStageStillFollows) {
    // With the stored progress removed and stage 7 set as done, stage 8 is the next one the
    // tutorial shows.
    Utils::UtilsPlayerPrefs::DeleteDesKey("tutorial");
    Data::DataManager::Instance().SetTutorialDone(7);
    Refuse("/api/v1/miner/draw_config", 1004, "The store is busy");
    ASSERT_TRUE(ScreenCatalog::Open("LuckBoxScreen"));
    // The two waits separate two moments: at 0.4 seconds the placeholder is drawn but nothing is
    // highlighted, and at 0.7 seconds the highlight is there.
    RunSeconds(0.4);
    const auto container = ScreenRoot("LuckBoxScreen")->Q("BoxContainer");
    ASSERT_EQ(container->ChildCount(), 1);
    EXPECT_TRUE(container->ChildAt(0)->Q({}, "empty-list"));
    EXPECT_FALSE(ScreenRoot("LuckBoxScreen")->Q("highlight"));
    RunSeconds(0.3);
    // Stage 8 points at the first child of the offers, here the placeholder.
    ASSERT_TRUE(ScreenRoot("LuckBoxScreen")->Q("highlight"));
    Tap(*ScreenRoot("LuckBoxScreen")->Q("highlight"));
    EXPECT_EQ(Data::DataManager::Instance().GetTutorialDone(), 8);
}

TEST_F(LuckBoxScreenTest, ThePlusOfTheTitleBarAsksForTheTicketShop) {
    OpenLuckBox();
    Tap(*ScreenRoot("LuckBoxScreen")->Q("iconAdd"));
    EXPECT_NE(scenes.CurrentScene().Find("MinerPayScreen"), nullptr);
    EXPECT_EQ(OneShots("btn-ok"), 1);
}

}  // namespace
}  // namespace Torvane::UI
