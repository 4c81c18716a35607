#include "engine/sdl/render/FrameStats.h"

#include "engine/sdl/render/FrameTimeOverlay.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

namespace Torvane::Engine::Sdl {
namespace {

class FrameStatsTest : public Testing::EngineTest {};

TEST_F(FrameStatsTest, FiguresCoverTheLastTwoSecondsOfFrames) {
    FrameStats stats(loop());
    EXPECT_EQ(stats.Compute().framesPerSecond, 0);

    // Two seconds of steady 20 ms frames, then 0.89 s of 10 ms frames and a 100 ms stall.
    double now = 100;
    for (int i = 0; i < 100; ++i) {
        stats.Record(now += 0.020, 0.020);
    }
    for (int i = 0; i < 89; ++i) {
        stats.Record(now += 0.010, 0.010);
    }
    stats.Record(now += 0.100, 0.100);

    const auto figures = stats.Compute();
    // The frames that ended in the last two seconds: 51 of 20 ms, 89 of 10 ms and the stall.
    EXPECT_NEAR(figures.framesPerSecond, 141 / 2.01, 1e-6);
    EXPECT_DOUBLE_EQ(figures.medianMilliseconds, 10);
    EXPECT_DOUBLE_EQ(figures.percentile99Milliseconds, 20);
}

TEST_F(FrameStatsTest, FramesOfTheLoopAreCountedAndShownAsTheOverlaysLines) {
    FrameStats stats(loop());
    RunSeconds(3);

    const auto figures = stats.Compute();
    EXPECT_NEAR(figures.framesPerSecond, 60, 1e-6);
    EXPECT_NEAR(figures.medianMilliseconds, 1000.0 / 60, 1e-6);
    EXPECT_EQ(FrameTimeOverlay::Lines(figures, 2),
              (std::vector<std::string>{"60.0 fps", "frame 16.7 ms median, 16.7 ms p99", "requests in flight: 2"}));
}

}  // namespace
}  // namespace Torvane::Engine::Sdl
