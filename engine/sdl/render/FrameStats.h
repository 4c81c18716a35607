#pragma once

#include "engine/core/Loop.h"

#include <deque>

namespace Torvane::Engine::Sdl {

// The frame times of the last two seconds of the loop's real time, for the frame-time overlay:
// frames per second and the frame time's median and 99th percentile.
class FrameStats {
public:
    static constexpr double kWindowSeconds = 2;

    struct Figures {
        double framesPerSecond = 0;
        double medianMilliseconds = 0;
        double percentile99Milliseconds = 0;
    };

    // Takes each frame's length from the loop as the frame begins.
    explicit FrameStats(Loop& loop);

    // One frame of `seconds` that ended at `realTime`.
    void Record(double realTime, double seconds);
    // All zero before the first frame.
    Figures Compute() const;

private:
    struct Sample {
        double endedAt;
        double seconds;
    };

    std::deque<Sample> _samples;
    Loop::Hook _hook;
};

}  // namespace Torvane::Engine::Sdl
