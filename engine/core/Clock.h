#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace Torvane::Engine {

// The one source of time of the engine. The loop asks it for each frame's length; everything
// else (timers, Unix time, the request clock) reads it through Time, never the system clock.
class Clock {
public:
    virtual ~Clock() = default;

    // Starts a frame and returns the real seconds since the previous one.
    virtual double BeginFrame() = 0;

    // Current Unix time in microseconds. Safe to call from any thread.
    virtual std::int64_t UnixMicros() const = 0;

    // True when frames last exactly their nominal length whatever the machine does.
    virtual bool IsVirtual() const = 0;
};

// Wall time: frames last as long as they really take.
class RealClock final : public Clock {
public:
    RealClock();
    double BeginFrame() override;
    std::int64_t UnixMicros() const override;
    bool IsVirtual() const override { return false; }

private:
    std::chrono::steady_clock::time_point _lastFrame;
};

// Frames of exactly 1/fps seconds, so a test plays minutes of game in milliseconds.
class VirtualClock final : public Clock {
public:
    static constexpr int kDefaultFps = 60;

    // Starts at `unixMicros` (by default the real time of construction).
    explicit VirtualClock(int fps = kDefaultFps);
    VirtualClock(int fps, std::int64_t unixMicros);

    double BeginFrame() override;
    std::int64_t UnixMicros() const override;
    bool IsVirtual() const override { return true; }

    int Fps() const { return _fps; }
    // Moves the time on by `micros` at once, between frames.
    void Leap(std::int64_t micros);

private:
    int _fps;
    std::int64_t _startMicros;
    std::atomic<std::int64_t> _frames{0};
    std::atomic<std::int64_t> _leapMicros{0};
};

std::int64_t SystemUnixMicros();

}  // namespace Torvane::Engine
