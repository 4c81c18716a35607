/*
 * Checks when timers run, using the loop's virtual clock at 60 frames a second. After runs an
 * action once and Every repeats it; both are served at the start of a frame and follow scaled time
 * unless told to use real time. A timer ends by Cancel, through a cancelled token, or when it has
 * nothing left to run.
 */
#include "engine/core/Loop.h"
#include "engine/core/Scheduler.h"
#include "tests/support/EngineTest.h"

#include <limits>
#include <stdexcept>
#include <vector>

namespace Torvane::Engine {
namespace {

using Testing::EngineTest;

class SchedulerTest : public EngineTest {
protected:
    Scheduler& scheduler() { return loop().GetScheduler(); }
};

TEST_F(SchedulerTest, ScaledTimerWaitsAtTimeScaleZeroWhileRealTimerRuns) {
    bool scaled = false;
    bool real = false;
    scheduler().After(0.5, [&] { scaled = true; });
    scheduler().After(
        0.5, [&] { real = true; }, TimeKind::Real);

    loop().GetTime().SetTimeScale(0);
    RunSeconds(1.0);
    EXPECT_TRUE(real);
    EXPECT_FALSE(scaled);

    loop().GetTime().SetTimeScale(1);
    // The pause counted for nothing, so 0.4 and then 0.1 seconds make up the full 0.5.
    RunSeconds(0.4);
    EXPECT_FALSE(scaled);  // the wait resumes where it stopped
    RunSeconds(0.1);
    EXPECT_TRUE(scaled);
}

TEST_F(SchedulerTest, TimerRunsOnTheFrameThatReachesItsMoment) {
    std::int64_t ranAtFrame = 0;
    scheduler().After(0.5, [&] { ranAtFrame = loop().GetTime().FrameCount(); });

    RunSeconds(1.0);

    // Half a second at 60 frames a second is frame 30.
    EXPECT_EQ(ranAtFrame, 30);
}

TEST_F(SchedulerTest, RepeatRunsAtOnceThenEveryIntervalAndCatchesUpWithinLongFrames) {
    std::vector<std::int64_t> frames;
    scheduler().Every(0.25, [&] { frames.push_back(loop().GetTime().FrameCount()); });
    RunSeconds(1.0);
    // The first run comes in frame 1, but the next is due 0.25 seconds after the start, which is
    // frame 15 and not 16.
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 15, 30, 45, 60}));

    int fast = 0;
    scheduler().Every(
        0.005, [&] { ++fast; }, 0.005);
    RunSeconds(1.0);
    // One second holds 200 intervals of 0.005, so several runs share each of the 60 frames.
    EXPECT_EQ(fast, 200);  // more often than frames come
}

TEST_F(SchedulerTest, InfiniteIntervalRunsOnceAndNonPositiveIntervalRunsOnceAFrame) {
    int once = 0;
    int everyFrame = 0;
    const Timer single = scheduler().Every(std::numeric_limits<double>::infinity(), [&] { ++once; });
    scheduler().Every(0, [&] { ++everyFrame; });

    RunSeconds(1.0);

    EXPECT_EQ(once, 1);
    // The next run would never come, so the timer ends instead of staying pending.
    EXPECT_FALSE(single.IsActive());
    EXPECT_EQ(everyFrame, 60);
}

TEST_F(SchedulerTest, CancelledOrOrphanedTimersNeverRun) {
    int runs = 0;
    Timer timer = scheduler().After(0.1, [&] { ++runs; });
    timer.Cancel();

    CancelSource owner;
    scheduler().Every(
        0.1, [&] { ++runs; }, 0.1, TimeKind::Scaled, owner.Token());
    owner.Cancel();

    // Declared before it is assigned so that the action can capture it; the action first runs in a
    // later frame, when the assignment is done.
    Timer self;
    self = scheduler().Every(0.1, [&] {
        ++runs;
        self.Cancel();
    });

    RunSeconds(1.0);

    // The single run is that of the timer that cancels itself; the other two were cancelled before
    // any frame.
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(scheduler().PendingCount(), 0u);
}

TEST_F(SchedulerTest, TimerAddedByATimerWaitsForTheNextFrame) {
    std::vector<std::int64_t> frames;
    scheduler().After(0, [&] {
        frames.push_back(loop().GetTime().FrameCount());
        // Due at once, yet it has to wait a frame, so an action that keeps adding timers cannot
        // hold up the current one.
        scheduler().After(0, [&] { frames.push_back(loop().GetTime().FrameCount()); });
    });

    RunSeconds(0.1);

    EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2}));
}

TEST_F(SchedulerTest, ThrowingActionIsLoggedAndOthersStillRun) {
    bool other = false;
    // Added first and due in the same frame, so its error would reach the second timer if it were
    // not caught.
    scheduler().After(0, [] { throw std::runtime_error("broken action"); });
    scheduler().After(0, [&] { other = true; });

    loop().RunFrame();

    EXPECT_TRUE(other);
    EXPECT_TRUE(LogContains("broken action"));
}

}  // namespace
}  // namespace Torvane::Engine
