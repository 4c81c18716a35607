#pragma once

#include <cstdint>

namespace Torvane::Engine {

class Clock;

// Frame time as the game sees it. Scaled time stops at time scale 0; real time never does.
// Inside a physics step DeltaTime() is the fixed step.
class Time {
public:
    static constexpr double kFixedDeltaTime = 0.02;
    // A stalled frame (debugger, slow machine) never turns into one huge step.
    static constexpr double kMaximumDeltaTime = 1.0 / 3.0;
    // Sums of frame lengths are not exact; a moment this close counts as reached.
    static constexpr double kEpsilon = 1e-6;

    explicit Time(const Clock& clock);

    double DeltaTime() const;
    double UnscaledDeltaTime() const { return _unscaledDelta; }
    double TimeScale() const { return _timeScale; }
    void SetTimeScale(double scale);

    // Number of the frame being run, counted from 1 at the first frame, never reset.
    std::int64_t FrameCount() const { return _frameCount; }
    // Scaled seconds since start.
    double GameTime() const { return _gameTime; }
    // Unscaled seconds since start.
    double RealTime() const { return _realTime; }

    std::int64_t UnixMicros() const;
    std::int64_t UnixSeconds() const;

    static bool Reached(double now, double moment) { return now + kEpsilon >= moment; }

    // Loop side.
    void BeginFrame(double realDelta);
    // The loop was held for `seconds` between frames: real and game time move on at once, with no
    // physics step owed for the gap.
    void Leap(double seconds);
    // Consumes the physics step the scaled time owes, if one is owed.
    bool TakeFixedStep();
    void SetInFixedStep(bool inStep) { _inFixedStep = inStep; }

private:
    const Clock& _clock;
    double _unscaledDelta = 0;
    double _timeScale = 1;
    double _gameTime = 0;
    double _realTime = 0;
    double _fixedOwed = 0;
    std::int64_t _frameCount = 0;
    bool _inFixedStep = false;
};

}  // namespace Torvane::Engine
