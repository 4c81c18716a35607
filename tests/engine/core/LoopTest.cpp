/*
 * Drives the frame loop on a virtual clock and checks what happens in a frame and in which order.
 * Posted work and due timers come before the stage hooks, and fixed steps follow scaled time. In
 * lockstep, the loop holds the clock while a registered IoPump is busy, which CountedPump imitates
 * without real input or output. The fixture runs 60 frames for each second.
 */
#include "engine/core/Loop.h"
#include "tests/support/EngineTest.h"

#include <functional>
#include <string>
#include <vector>

namespace Torvane::Engine {
namespace {

using Testing::EngineTest;

class LoopTest : public EngineTest {};

// Outside work that is answered after a given number of waits for it, never on its own.
class CountedPump final : public IoPump {
public:
    explicit CountedPump(std::function<void()> answered) : _answered(std::move(answered)) {}

    void Start(int waits) { _waitsLeft = waits; }
    void Pump() override {
        if (_waitsLeft == 0) {
            // Idle is set before the callback runs, so a callback that calls Start again does not
            // have its new count overwritten.
            _waitsLeft = -1;
            _answered();
        }
    }
    bool IsBusy() const override { return _waitsLeft >= 0; }
    // The timeout is ignored and nothing sleeps; each call simply brings the answer one step
    // nearer.
    void WaitForActivity(double) override {
        if (_waitsLeft > 0) {
            --_waitsLeft;
        }
    }

private:
    std::function<void()> _answered;
    // -1 means idle, 0 means the next Pump answers, and a positive number is the waits still to
    // come.
    int _waitsLeft = -1;
};

TEST_F(LoopTest, StagesRunInFrameOrderAfterPostedWorkAndTimers) {
    std::vector<std::string> order;
    std::vector<Loop::Hook> hooks;
    const std::pair<FrameStage, const char*> stages[] = {
        {FrameStage::EndOfFrame, "end"},  {FrameStage::Render, "render"}, {FrameStage::Ui, "ui"},
        {FrameStage::LateUpdate, "late"}, {FrameStage::Update, "update"}, {FrameStage::Input, "input"}};
    // Added in the reverse of the frame order, so the expected result cannot come from the order
    // of registration.
    for (const auto& [stage, name] : stages) {
        // The returned hook has to be stored, because a dropped hook stops running.
        hooks.push_back(loop().AddHook(stage, [&order, name = std::string(name)] { order.push_back(name); }));
    }
    loop().GetDispatcher().Post([&] { order.push_back("posted"); });
    loop().GetScheduler().After(0, [&] { order.push_back("timer"); });

    loop().RunFrame();

    EXPECT_EQ(order, (std::vector<std::string>{"posted", "timer", "input", "update", "late", "ui", "render", "end"}));
}

TEST_F(LoopTest, FixedStepsFollowScaledTimeAndStopAtTimeScaleZero) {
    int steps = 0;
    double stepDelta = 0;
    auto hook = loop().AddHook(FrameStage::FixedUpdate, [&] {
        ++steps;
        // Within a fixed step DeltaTime reports the fixed step, not the length of the frame.
        stepDelta = loop().GetTime().DeltaTime();
    });

    RunSeconds(1.0);
    EXPECT_EQ(steps, 50);
    EXPECT_DOUBLE_EQ(stepDelta, Time::kFixedDeltaTime);

    loop().GetTime().SetTimeScale(0);
    RunSeconds(1.0);
    EXPECT_EQ(steps, 50);

    // Twice the speed gives 100 steps in one real second, on top of the earlier 50.
    loop().GetTime().SetTimeScale(2);
    RunSeconds(1.0);
    EXPECT_EQ(steps, 150);
}

TEST_F(LoopTest, TimeCountsFramesAndSeparatesScaledFromRealTime) {
    RunSeconds(1.0);
    loop().GetTime().SetTimeScale(0.5);
    RunSeconds(1.0);

    const Time& time = loop().GetTime();
    EXPECT_EQ(time.FrameCount(), 120);
    EXPECT_NEAR(time.RealTime(), 2.0, 1e-9);
    // One second at full speed and one at half speed make 1.5, while real time and the Unix clock
    // moved on by 2.
    EXPECT_NEAR(time.GameTime(), 1.5, 1e-9);
    EXPECT_NEAR(time.DeltaTime(), 0.5 / 60, 1e-12);
    EXPECT_EQ(time.UnixSeconds(), kStartUnixSeconds + 2);
}

TEST_F(LoopTest, ALeapMovesTheTimeOnAtOnceAndTheTimersDueMeanwhileRunInTheNextFrame) {
    std::vector<std::int64_t> hourly;
    int steps = 0;
    // The last argument delays the first run by an hour; without it the action would run in the
    // first frame.
    loop().GetScheduler().Every(
        3600, [&] { hourly.push_back(loop().GetTime().UnixSeconds()); }, 3600);
    auto hook = loop().AddHook(FrameStage::FixedUpdate, [&] { ++steps; });
    RunSeconds(1.0);
    const auto frames = loop().GetTime().FrameCount();

    // This brings the clock to 3599 seconds plus one frame, just short of the hour. The next leap
    // of 1 crosses it, and the leap of two hours makes two more runs due.
    LeapSeconds(3598);
    EXPECT_TRUE(hourly.empty());
    LeapSeconds(1);
    EXPECT_EQ(hourly.size(), 1u);
    LeapSeconds(2 * 3600);
    EXPECT_EQ(loop().GetTime().FrameCount(), frames + 3);
    EXPECT_NEAR(loop().GetTime().RealTime(), 3 * 3600 + 3.0 / 60, 1e-6);
    EXPECT_EQ(loop().GetTime().UnixSeconds(), kStartUnixSeconds + 3 * 3600);
    EXPECT_EQ(hourly.size(), 3u) << "a repeating timer runs as often as it fell due";
    // The first second gives 50 steps, and the three frames run by the leaps last 0.05 seconds
    // together, enough for two more.
    EXPECT_LE(steps, 52) << "no physics step is owed for the gap";
}

TEST_F(LoopTest, DroppedHookStopsRunningAndHooksAddedDuringAStageWaitForTheNextFrame) {
    int outer = 0;
    int inner = 0;
    Loop::Hook added;
    Loop::Hook hook = loop().AddHook(FrameStage::Update, [&] {
        // Only the first run adds the inner hook. Its handle lives outside the lambda, so it keeps
        // running in the third frame after the outer hook is reset.
        if (++outer == 1) {
            added = loop().AddHook(FrameStage::Update, [&] { ++inner; });
        }
    });

    loop().RunFrame();
    EXPECT_EQ(inner, 0);
    loop().RunFrame();
    EXPECT_EQ(inner, 1);

    hook.Reset();
    loop().RunFrame();
    EXPECT_EQ(outer, 2);
    EXPECT_EQ(inner, 2);
}

TEST_F(LoopTest, RunUntilStopsWhenTheConditionHoldsOrTheTimeIsUp) {
    int frames = 0;
    auto hook = loop().AddHook(FrameStage::Update, [&] { ++frames; });

    EXPECT_TRUE(loop().RunUntil([&] { return frames == 10; }, 5));
    EXPECT_EQ(frames, 10);

    EXPECT_FALSE(loop().RunUntil([] { return false; }, 1));
    // Ten frames from before plus 60 for the second that ran out, with one frame of tolerance for
    // rounding.
    EXPECT_NEAR(frames, 70, 1);
}

TEST_F(LoopTest, InLockstepTheClockWaitsForOutsideWorkAndItsFollowUps) {
    std::vector<std::int64_t> answeredAtFrame;
    CountedPump pump([&] { answeredAtFrame.push_back(loop().GetTime().FrameCount()); });
    loop().AddPump(pump);
    loop().SetLockstep(true);
    int frames = 0;
    auto chain = loop().AddHook(FrameStage::Update, [&] {
        if (++frames == 2) {
            pump.Start(50);  // a slow answer: each wait would be a frame without lockstep
        }
    });

    loop().RunFrames(4);

    ASSERT_EQ(answeredAtFrame.size(), 1u);
    // The request is made in frame 2 and all 50 waits are spent before frame 3 begins.
    EXPECT_EQ(answeredAtFrame[0], 2);  // before the clock moved on from the request's frame
    EXPECT_NEAR(loop().GetTime().RealTime(), 4.0 / 60, 1e-9);
    // The pump is local to the test while the loop belongs to the fixture, so it must be taken out
    // before it is destroyed.
    loop().RemovePump(pump);
}

TEST_F(LoopTest, LockstepGivesUpOnWorkThatOutlastsItsPatienceUntilThePumpsAreIdle) {
    int answers = 0;
    CountedPump pump([&] { ++answers; });
    loop().AddPump(pump);
    // With a patience of zero the loop stops holding the clock as soon as work is not answered at
    // once.
    loop().SetLockstep(true, 0.0);

    pump.Start(1'000'000);
    loop().RunFrames(3);  // suspended: the frames run on while the work is in flight
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(loop().GetTime().FrameCount(), 3);
    EXPECT_TRUE(LogContains("s of waiting in lockstep; the virtual clock runs on until it ends"));

    // Replaces the million outstanding waits: the next Pump answers and leaves the pump idle,
    // which ends the suspension.
    pump.Start(0);
    loop().RunFrame();  // idle again: the next request is waited for
    loop().SetLockstep(true);
    pump.Start(5);
    loop().RunFrame();
    // One answer from Start(0) and one from Start(5), the latter waited for within a single frame.
    EXPECT_EQ(answers, 2);
    loop().RemovePump(pump);
}

}  // namespace
}  // namespace Torvane::Engine
