/*
 * Checks how the card selection screen asks for its cards, which taps it accepts and what it hands
 * back to its opener. Server answers are queued before the screen opens, since opening it leads to
 * the first request; the tests then tap tabs and items and compare the last request sent with the
 * one expected. IDs handed over by the completion event gather in picked, so an empty list means
 * that nothing was chosen.
 */
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIDocument.h"
#include "src/ui/frame/ScreenOpener.h"
#include "src/ui/screens/miner/CardSelectScreen.h"
#include "tests/client/ui/screens/MinerScreenTest.h"

#include <gmock/gmock.h>

namespace Torvane::UI {
namespace {

using namespace Engine::UI;
using ::testing::ElementsAre;

class CardSelectScreenTest : public Testing::MinerScreenTest {
protected:
    // Opens the selection as an opener does: inputs and the handler right after opening.
    std::shared_ptr<CardSelectScreen> OpenSelect(std::vector<std::int32_t> ids, int quality, int level,
                                                 bool multiSelect) {
        auto screen = ScreenOpener::Open<CardSelectScreen>("CardSelectScreen");
        screen->InitData(std::move(ids), quality, level, multiSelect);
        picks = screen->OnSelectComplete.Subscribe([this](const Model::MinerCard& card) { picked.push_back(card.ID); });
        return screen;
    }
    // The index counts from 0 over the whole list, across pages. With cards numbered from 1,
    // Item(1) is card 2 and Item(21) is card 22, the second card of page 2.
    std::shared_ptr<Element> Item(int index) {
        return ScreenRoot("CardSelectScreen")->Q("MinerCardList")->ChildAt(index);
    }
    Panel& ScenePanel() { return *UIDocument::PanelOf(scenes.CurrentScene()); }
    // A tab's index is not its quality: tab 2 lights up for quality 2, but tab 1 asks for quality
    // 3.
    std::shared_ptr<Element> Tab(int index) { return ScreenRoot("CardSelectScreen")->Q("QualityTabs")->ChildAt(index); }

    std::vector<int> picked;
    Engine::Subscription picks;
};

TEST_F(CardSelectScreenTest, OpenedForACompositionTheQualityIsFixedThePlacedCardsStaySelectedAndATapHandsACardOver) {
    AnswerCardPages({CardPage(1, 20, 2), CardPage(21, 3, 2)});
    const auto screen = OpenSelect({2, 4}, 2, 3, true);
    RunSeconds(0.5);
    EXPECT_EQ(Sent("/api/v1/miner/cards"), (Json{{"page", 1}, {"size", 20}, {"quality", 2}, {"level", 3}}));
    EXPECT_TRUE(Tab(2)->ClassListContains("active")) << "Rare";
    // With the quality fixed by the opener, this tap must not send a request, so the count stays
    // at the one from opening.
    Tap(*Tab(1));
    RunSeconds(0.5);
    EXPECT_EQ(RequestCount("/api/v1/miner/cards"), 1) << "the tabs do not respond";
    EXPECT_TRUE(Item(1)->ClassListContains("select-1"));
    EXPECT_TRUE(Item(3)->ClassListContains("select-1"));
    EXPECT_FALSE(Item(0)->ClassListContains("select-1"));
    Tap(*Item(1));
    RunSeconds(0.1);
    EXPECT_TRUE(IsOpen("CardSelectScreen")) << "a placed card ignores taps";

    screen->LoadMoreCards();
    RunSeconds(0.5);
    EXPECT_EQ(Sent("/api/v1/miner/cards"), (Json{{"page", 2}, {"size", 20}, {"quality", 2}, {"level", 3}}));
    const auto list = ScreenRoot("CardSelectScreen")->Q<ScrollView>("dialog-scroll-view");
    // The panel is refreshed so that the maximum offset takes in the rows of page 2; scrolling to
    // the end then brings item 21 into view for the tap.
    ScenePanel().Refresh();
    list->SetScrollOffset(list->MaxScrollOffset());
    Tap(*Item(21));
    RunSeconds(0.1);
    EXPECT_THAT(picked, ElementsAre(22)) << "a card of page 2 is picked like one of page 1";
    EXPECT_FALSE(IsOpen("CardSelectScreen"));
}

TEST_F(CardSelectScreenTest, WithoutAFixedQualityEveryTabRespondsAndGoBackHandsNothingOver) {
    AnswerCardPages({CardPage(1, 3, 1)});
    OpenSelect({}, 0, 0, true);
    RunSeconds(0.5);
    Tap(*Tab(1));
    RunSeconds(0.5);
    EXPECT_EQ(Sent("/api/v1/miner/cards"), (Json{{"page", 1}, {"size", 20}, {"quality", 3}, {"level", 0}}));
    EXPECT_TRUE(Tab(1)->ClassListContains("active"));
    EXPECT_FALSE(Tab(0)->ClassListContains("active"));

    Tap(*ScreenRoot("CardSelectScreen")->Q("goBack"));
    RunSeconds(0.1);
    EXPECT_FALSE(IsOpen("CardSelectScreen"));
    EXPECT_THAT(picked, ::testing::IsEmpty());
}

TEST_F(CardSelectScreenTest, AnAnswerThatComesAfterTheTabChangedIsDropped) {
    AnswerCardPages({CardPage(1, 5, 3)});
    // This reply goes to the first request, sent on opening, while the request of the tapped tab
    // gets the page of five cards. The two pages differ in size, 9 against 5, so the number of
    // levels shown tells which answer won.
    web.Push(EncryptedReply(CardsReply(CardPage(100, 9, 1))), 2);  // the listing of All answers late
    OpenSelect({}, 0, 0, false);
    RunSeconds(0.5);
    Tap(*Tab(1));  // Epic
    // Three seconds leave the late answer time to arrive, so the count is taken after it could
    // have replaced the list.
    RunSeconds(3);
    EXPECT_EQ(CardLevels("CardSelectScreen", "MinerCardList").size(), 5u) << "the late answer of All is not shown";
}

}  // namespace
}  // namespace Torvane::UI
