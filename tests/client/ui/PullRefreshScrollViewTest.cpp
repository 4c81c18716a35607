/*
 * Checks what a list does when the finger lifts: it refreshes if the content was pulled past its
 * start by more than a threshold, and loads if it was pulled past its end. AddList builds lists of
 * known size, so the end can be worked out by hand. Release plays one drag and reports which
 * handler ran. A positive delta pulls towards the start, a negative one towards the end.
 */
#include "src/ui/custom_controls/PullRefreshScrollView.h"
#include "tests/client/ui/ClientUiTest.h"

namespace Torvane::UI::CustomControls {
namespace {

using namespace Engine::UI;

class PullRefreshScrollViewTest : public Testing::ClientUiTest {
protected:
    PullRefreshScrollViewTest() : page(OpenHomePage()) {}

    // A 1000 × 600 list of `items` children, 300 × 200 each.
    std::shared_ptr<ScrollView> AddList(ScrollViewMode mode, int items) {
        auto list = std::make_shared<ScrollView>(mode);
        list->Style().SetWidth(Length::Pixels(1000));
        list->Style().SetHeight(Length::Pixels(600));
        for (int i = 0; i < items; ++i) {
            auto item = std::make_shared<Element>();
            item->Style().SetWidth(Length::Pixels(300));
            item->Style().SetHeight(Length::Pixels(200));
            // Without this the layout could squeeze five items of 200 into the 600 high view, and
            // there would be no end to scroll to.
            item->Style().SetFlexShrink(0);
            list->Add(item);
        }
        page->Add(list);
        // The tests read the content size and drag straight after this, so the layout has to be
        // done here.
        ScenePanel().Refresh();
        return list;
    }

    // Drags the content by `delta` and lifts the finger; what ran, "refresh", "load" or "".
    static std::string Release(PullRefreshScrollView& pull, ScrollView& list, Point delta) {
        std::string ran;
        // Both handlers refer to the local `ran` and stay set after the return, so a later drag of
        // the same list has to go through Release, which replaces them.
        pull.OnRefresh = [&] { ran += "refresh"; };
        pull.OnLoad = [&] { ran += "load"; };
        list.BeginDrag();
        list.DragBy(delta);
        list.EndDrag();
        // Puts the list back at its start, so that the next delta is again measured from offset 0.
        list.SetScrollOffset({0, 0});
        return ran;
    }

    std::shared_ptr<TemplateContainer> page;
};

TEST_F(PullRefreshScrollViewTest, AVerticalListRefreshesPastItsTopAndLoadsPastItsEnd) {
    auto list = AddList(ScrollViewMode::Vertical, 5);  // 1000 high in a 600 view: its end is at 400
    PullRefreshScrollView pull(list);
    EXPECT_EQ(pull.GetScrollViewSize(), (Size{300, 1000}));
    struct Case {
        float pulledDown;
        const char* ran;
    };
    // Both limits are exclusive. A pull of exactly 10 does nothing and 10.5 refreshes; -400 only
    // reaches the end and -400.5 loads, so loading has no extra threshold.
    for (const auto& [pulledDown, ran] :
         std::vector<Case>{{10, ""}, {10.5f, "refresh"}, {0, ""}, {-400, ""}, {-400.5f, "load"}}) {
        EXPECT_EQ(Release(pull, *list, {0, pulledDown}), ran) << "pulled down by " << pulledDown;
    }
}

TEST_F(PullRefreshScrollViewTest, AListShorterThanItsViewLoadsOnEveryReleaseThatDoesNotRefresh) {
    // Two items are 400 high in a 600 view, which puts the end at 400 - 600 = -200, so a list at
    // rest is already past it. A pull of 11 is past it too, but refreshing comes first and only
    // one of the two runs.
    auto list = AddList(ScrollViewMode::Vertical, 2);
    PullRefreshScrollView pull(list);
    EXPECT_EQ(Release(pull, *list, {0, 0}), "load");
    EXPECT_EQ(Release(pull, *list, {0, 5}), "load");
    EXPECT_EQ(Release(pull, *list, {0, 11}), "refresh");
}

TEST_F(PullRefreshScrollViewTest, AHorizontalListMeasuresAndPullsSideways) {
    auto list = AddList(ScrollViewMode::Horizontal, 5);  // 1500 wide in a 1000 view: its end is at 500
    // The second argument replaces the threshold of 10 used above: 30 does nothing and 31
    // refreshes.
    PullRefreshScrollView pull(list, 30);
    EXPECT_EQ(pull.GetScrollViewSize(), (Size{1500, 200}));
    EXPECT_EQ(Release(pull, *list, {30, 0}), "");
    EXPECT_EQ(Release(pull, *list, {31, 0}), "refresh");
    EXPECT_EQ(Release(pull, *list, {-501, 0}), "load");
}

TEST_F(PullRefreshScrollViewTest, AListScrollingBothWaysAndActionsWithoutHandlersDoNothing) {
    auto both = AddList(ScrollViewMode::VerticalAndHorizontal, 5);
    PullRefreshScrollView pullBoth(both);
    // In this mode the size adds the items up along both axes, 5 × 300 by 5 × 200. The two pulls
    // below would refresh and load a vertical list of the same items.
    EXPECT_EQ(pullBoth.GetScrollViewSize(), (Size{1500, 1000}));
    EXPECT_EQ(Release(pullBoth, *both, {0, 50}), "");
    EXPECT_EQ(Release(pullBoth, *both, {0, -800}), "");

    auto list = AddList(ScrollViewMode::Vertical, 5);
    PullRefreshScrollView pull(list);
    // A pull of 50 is well past the threshold, so a refresh is due although OnRefresh was never
    // set.
    list->BeginDrag();
    list->DragBy({0, 50});
    EXPECT_NO_THROW(list->EndDrag());
}

}  // namespace
}  // namespace Torvane::UI::CustomControls
