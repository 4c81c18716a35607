/*
 * Checks how a changed style value moves over time, counted in frames at 60 a second. The computed
 * style holds the target at once, while the resolved style holds the value now shown. The first
 * frame after a change starts the transition, so progress is counted from that frame. An end event
 * marks a finished run, and the panel's idle state tells whether motion is still under way,
 * leaving out elements marked as looping for ever.
 */
#include "tests/engine/ui/UiTest.h"

namespace Torvane::Engine::UI {
namespace {

class TransitionTest : public Testing::UiTest {};

TEST_F(TransitionTest, A150msTransitionEndsOnceOnTheFrameThatCrosses150ms) {
    auto root = Show("Cascade");
    auto frame = root->Q("Frame");
    std::vector<std::int64_t> endFrames;
    frame->RegisterCallback<TransitionEndEvent>([&](TransitionEndEvent& event) {
        EXPECT_EQ(event.PropertyName(), "scale");
        endFrames.push_back(loop().GetTime().FrameCount());
    });

    frame->AddToClassList("frame-scale-enter");
    loop().RunFrame();
    // Taken after the frame that starts the transition, so the end is expected nine frames later.
    const auto start = loop().GetTime().FrameCount();
    EXPECT_FLOAT_EQ(frame->GetComputedStyle().scale.x, 0.5f);  // the target at once
    EXPECT_FLOAT_EQ(frame->ResolvedStyle().scale.x, 1.0f);     // the shown value starts moving

    loop().RunFrames(4);
    EXPECT_NEAR(frame->ResolvedStyle().scale.x, 1.0f - 0.5f * 4 / 9, 1e-4);  // linear, 4 of 9 frames
    // Runs well past the end, so a second end event would show up in the list.
    loop().RunFrames(20);

    // 150 ms is 9 frames at 60 a second.
    EXPECT_EQ(endFrames, (std::vector<std::int64_t>{start + 9}));
    EXPECT_FLOAT_EQ(frame->ResolvedStyle().scale.x, 0.5f);
    EXPECT_TRUE(panel.IsIdle());
}

TEST_F(TransitionTest, ARunningTransitionTurnedBackStartsFromWhereItIsAndOnlyTheLastEnds) {
    auto root = Show("Cascade");
    auto frame = root->Q("Frame");
    int ends = 0;
    frame->RegisterCallback<TransitionEndEvent>([&](TransitionEndEvent&) { ++ends; });

    frame->AddToClassList("frame-scale-enter");
    // The first of these frames starts the transition and three move it, to about 1 - 0.5 × 3 / 9
    // = 0.83.
    loop().RunFrames(4);
    frame->RemoveFromClassList("frame-scale-enter");
    loop().RunFrame();
    const float turnedAt = frame->ResolvedStyle().scale.x;
    // The frame that turns it back first carries it one step on, to about 0.78, and the way back
    // starts there.
    EXPECT_LT(turnedAt, 0.8f);  // no jump back to 1
    loop().RunFrame();
    EXPECT_GT(frame->ResolvedStyle().scale.x, turnedAt);
    loop().RunFrames(20);
    // The interrupted run raises no event; only the run that reaches 1 does.
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(frame->ResolvedStyle().scale.x, 1.0f);
}

TEST_F(TransitionTest, AnInlineChangeOfATransitionedPropertyAnimatesAndAFreshElementDoesNot) {
    auto root = Show("Cascade");
    auto frame = root->Q("Frame");
    EXPECT_FLOAT_EQ(frame->ResolvedStyle().scale.x, 1.0f);  // its first style is not a change
    frame->Style().SetScale({2, 2});
    // One frame starts the motion and four carry it on, so the value must lie strictly between 1
    // and 2.
    loop().RunFrames(5);
    EXPECT_GT(frame->ResolvedStyle().scale.x, 1.0f);
    EXPECT_LT(frame->ResolvedStyle().scale.x, 2.0f);
    EXPECT_FALSE(panel.IsIdle());
}

TEST_F(TransitionTest, AnElementThatLoopsForEverLeavesThePanelIdleWhileOthersStillCount) {
    auto root = Show("Cascade");
    auto frame = root->Q("Frame");
    // A heartbeat: each transition that ends starts the next, after a pause.
    frame->SetLoopsForever(true);
    // The toggle waits 100 ms, about 6 frames, and then starts the opposite transition, whose end
    // brings the handler back here.
    frame->RegisterCallback<TransitionEndEvent>(
        [&](TransitionEndEvent&) { frame->Schedule([&] { frame->ToggleInClassList("frame-scale-enter"); }, 100); });
    frame->AddToClassList("frame-scale-enter");
    // Sixty frames are a second, long enough to cover several moves and the pauses between them.
    // The panel must be idle in every one.
    for (int frames = 0; frames < 60; ++frames) {
        loop().RunFrame();
        EXPECT_TRUE(panel.IsIdle()) << frames;
    }

    frame->SetLoopsForever(false);
    loop().RunFrames(30);
    EXPECT_FALSE(panel.IsIdle()) << "the same motion, no longer marked endless";
}

TEST(TimingFunctionTest, NamedCurvesMatchTheirCssShape) {
    // Linear returns its input, and ease-in-out passes through the middle by symmetry. Ease-in
    // lags behind at a quarter of the time and ease-out runs ahead.
    EXPECT_NEAR(TimingFunction::Linear().Evaluate(0.3f), 0.3f, 1e-4);
    EXPECT_NEAR(TimingFunction::EaseInOut().Evaluate(0.5f), 0.5f, 1e-4);
    EXPECT_LT(TimingFunction::EaseIn().Evaluate(0.25f), 0.25f);
    EXPECT_GT(TimingFunction::EaseOut().Evaluate(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(TimingFunction::Ease().Evaluate(1.0f), 1.0f);
}

}  // namespace
}  // namespace Torvane::Engine::UI
