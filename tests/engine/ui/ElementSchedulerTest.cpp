/*
 * Checks when scheduled actions of an element run, and when they are dropped. Time advances only
 * by running frames, 60 to the second, so delays can be checked as exact frame numbers. An
 * element's place in a panel decides the rest: actions wait for a panel, survive a move within it
 * and die when the element leaves it or the panel goes.
 */
#include "tests/engine/ui/UiTest.h"

#include <optional>

namespace Torvane::Engine::UI {
namespace {

class ElementSchedulerTest : public Testing::UiTest {
protected:
    ElementSchedulerTest() : element(std::make_shared<Element>()) { panel.Root().Add(element); }

    std::int64_t Frame() { return loop().GetTime().FrameCount(); }

    std::shared_ptr<Element> element;
};

TEST_F(ElementSchedulerTest, ActionsRunAfterTheirDelayOnRealTimeAndRepeat) {
    std::vector<std::int64_t> once;
    std::vector<std::int64_t> repeated;
    std::optional<std::int64_t> nextTick;
    element->Schedule([&] { once.push_back(Frame()); }, 150);
    // The first number is the delay before the first run, the second the interval after it.
    auto every = element->ScheduleEvery([&] { repeated.push_back(Frame()); }, 250, 250);
    element->Schedule([&] { nextTick = Frame(); });

    loop().GetTime().SetTimeScale(0);  // a paused game still animates its UI
    RunSeconds(0.8);
    // By now 0.8 s or 48 frames have passed, with runs at 15, 30 and 45. The run due at frame 60
    // falls into the next half second and must not come.
    every.Cancel();
    RunSeconds(0.5);

    EXPECT_EQ(nextTick, 1);
    EXPECT_EQ(once, (std::vector<std::int64_t>{9}));  // frame 9 is 150 ms after the start
    EXPECT_EQ(repeated, (std::vector<std::int64_t>{15, 30, 45}));
    EXPECT_FALSE(every.IsActive());
}

TEST_F(ElementSchedulerTest, ActionsOfAnElementThatLeftItsPanelNeverRun) {
    int runs = 0;
    auto child = std::make_shared<Element>();
    element->Add(child);
    auto pending = child->Schedule([&] { ++runs; }, 100);
    child->ScheduleEvery([&] { ++runs; }, 50);

    element->RemoveFromHierarchy();  // its child leaves with it
    RunSeconds(0.5);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(pending.IsActive());

    panel.Root().Add(element);  // coming back does not revive them
    RunSeconds(0.5);
    EXPECT_EQ(runs, 0);
}

TEST_F(ElementSchedulerTest, MovingWithinThePanelKeepsActionsAndADetachedElementWaitsForOne) {
    int moved = 0;
    auto other = std::make_shared<Element>();
    panel.Root().Add(other);
    element->Schedule([&] { ++moved; }, 100);
    // Adding the element to another parent moves it without an explicit removal, and the pending
    // action still runs, once.
    other->Add(element);
    RunSeconds(0.2);
    EXPECT_EQ(moved, 1);

    int waited = 0;
    auto detached = std::make_shared<Element>();
    auto action = detached->Schedule([&] { ++waited; }, 100);
    RunSeconds(0.5);
    EXPECT_EQ(waited, 0);
    // The delay passed long ago, but without a panel the action stays pending instead of running
    // or expiring.
    EXPECT_TRUE(action.IsActive());
    panel.Root().Add(detached);
    RunSeconds(0.2);
    EXPECT_EQ(waited, 1);
}

// Does without the fixture, whose panel lives as long as the test: here the panel has to go first,
// while the loop and the element live on.
TEST(ElementSchedulerPanelTest, ActionsDieWithTheirPanel) {
    Loop loop;
    int runs = 0;
    auto element = std::make_shared<Element>();
    {
        Panel panel(loop);
        panel.Root().Add(element);
        element->Schedule([&] { ++runs; }, 50);
    }
    loop.RunFrames(30);
    EXPECT_EQ(runs, 0);
    // The element outlives its panel and must not be left pointing at it.
    EXPECT_EQ(element->GetPanel(), nullptr);
}

}  // namespace
}  // namespace Torvane::Engine::UI
