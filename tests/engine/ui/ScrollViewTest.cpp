/*
 * Checks scrolling by dragging in a list of ten template rows. A drag moves the offset one to one
 * and may carry it past either end; after release, frames must run for it to spring back. Offsets
 * set from code are held in range instead. With one scroll view inside another, the direction of
 * the drag decides which one moves.
 */
#include "engine/ui/ScrollView.h"
#include "tests/engine/ui/UiTest.h"

namespace Torvane::Engine::UI {
namespace {

class ScrollViewTest : public Testing::UiTest {
protected:
    // Runs anew for each test, so every test starts with ten fresh rows and an offset of zero. The
    // refresh lays the rows out, which the scroll range depends on.
    ScrollViewTest() {
        auto root = Show("List");
        scroll = root->Q<ScrollView>("List");
        auto item = library.LoadTemplate("ListItem");
        for (int i = 0; i < 10; ++i) {
            scroll->Add(item->Instantiate());
        }
        panel.Refresh();
    }

    std::shared_ptr<ScrollView> scroll;
};

TEST_F(ScrollViewTest, ADragPastTheTopReportsANegativeOffsetAtReleaseAndThenSpringsBack) {
    std::vector<float> released;
    // Reads the offset inside the callback, at the moment of release, before the spring has
    // changed it.
    auto subscription = scroll->PointerReleased().Subscribe([&] { released.push_back(scroll->ScrollOffset().y); });
    int clicks = 0;
    scroll->Q("Buy")->RegisterCallback<ClickEvent>([&](ClickEvent&) { ++clicks; });

    Drag({540, 300}, {540, 500});

    ASSERT_EQ(released.size(), 1u);
    // Dragging 200 down from the top takes the offset from 0 to -200.
    EXPECT_FLOAT_EQ(released[0], -200);
    // The gesture was a drag, so the button in the row gets no click.
    EXPECT_EQ(clicks, 0);
    RunSeconds(1);
    EXPECT_FLOAT_EQ(scroll->ScrollOffset().y, 0);
}

TEST_F(ScrollViewTest, TheOffsetFollowsTheDragPastTheEndAndContentMovesWithIt) {
    // Ten rows of 200 in a 1000 high view: 1000 of scrolling.
    EXPECT_FLOAT_EQ(scroll->MaxScrollOffset().y, 1000);
    scroll->SetScrollOffset({0, 5000});
    EXPECT_FLOAT_EQ(scroll->ScrollOffset().y, 1000);  // set offsets stay in range
    panel.Refresh();
    // Row 5 starts at 5 × 200 = 1000 in the content, so at offset 1000 it lies at the top of the
    // view.
    EXPECT_FLOAT_EQ(scroll->ChildAt(5)->WorldBound().y, 0);

    // The last argument keeps the pointer down, so the offset can be read in mid-drag: 1000 + 300
    // = 1300.
    Drag({540, 900}, {540, 600}, false);
    EXPECT_FLOAT_EQ(scroll->ScrollOffset().y, 1300);
    EXPECT_TRUE(scroll->IsDragging());
    panel.PointerUp({540, 600});
    RunSeconds(1);
    EXPECT_FLOAT_EQ(scroll->ScrollOffset().y, 1000);
}

TEST_F(ScrollViewTest, ADragMovesTheInnermostViewThatScrollsItsWay) {
    // A sideways strip of three 600 wide cards over the rows, 1080 of it in view.
    auto strip = std::make_shared<ScrollView>(ScrollViewMode::Horizontal);
    strip->Style().SetHeight(Length::Pixels(200));
    for (int i = 0; i < 3; ++i) {
        auto card = std::make_shared<Element>();
        card->Style().SetWidth(Length::Pixels(600));
        card->Style().SetHeight(Length::Pixels(200));
        // Without this the cards would shrink to the 1080 in view and leave nothing to scroll; now
        // they take 1800.
        card->Style().SetFlexShrink(0);
        strip->Add(card);
    }
    scroll->Insert(0, strip);
    panel.Refresh();

    Drag({540, 150}, {540, 30}, false);
    EXPECT_FLOAT_EQ(scroll->ScrollOffset().y, 120) << "up over the strip scrolls the list";
    EXPECT_FLOAT_EQ(strip->ScrollOffset().x, 0);
    // Ends the first drag and lets the motion settle, so the second one starts from rest.
    panel.PointerUp({540, 30});
    RunSeconds(1);

    scroll->SetScrollOffset({0, 0});
    panel.Refresh();
    // Moves 300 across and only 10 down, so the sideways strip takes the drag and the list stays
    // put.
    Drag({900, 100}, {600, 110}, false);
    EXPECT_FLOAT_EQ(strip->ScrollOffset().x, 300) << "across it scrolls the strip";
    EXPECT_FLOAT_EQ(scroll->ScrollOffset().y, 0);
    panel.PointerUp({600, 110});
}

TEST_F(ScrollViewTest, RowsOutsideTheViewportTakeNoPointer) {
    // Row 6 starts at 1200, below the 1000 high viewport.
    const Rect hidden = scroll->ChildAt(6)->WorldBound();
    // The row has a position there, but the viewport clips it, so the pick finds nothing.
    EXPECT_EQ(panel.Pick({540, hidden.y + 10}), nullptr);
    EXPECT_NE(panel.Pick({540, 110}), nullptr);
}

}  // namespace
}  // namespace Torvane::Engine::UI
