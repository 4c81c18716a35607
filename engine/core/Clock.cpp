/*
 * Supplies frame lengths and Unix time, either from the machine or from a count of frames.
 * RealClock measures frames on the steady clock, so setting the system time does not distort them.
 * VirtualClock advances only through BeginFrame and Leap, whose counters are atomic so that other
 * threads can read the time meanwhile.
 */
#include "engine/core/Clock.h"

namespace Torvane::Engine {

std::int64_t SystemUnixMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

RealClock::RealClock() : _lastFrame(std::chrono::steady_clock::now()) {}

double RealClock::BeginFrame() {
    const auto now = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(now - _lastFrame).count();
    _lastFrame = now;
    return seconds;
}

std::int64_t RealClock::UnixMicros() const { return SystemUnixMicros(); }

VirtualClock::VirtualClock(int fps) : VirtualClock(fps, SystemUnixMicros()) {}

VirtualClock::VirtualClock(int fps, std::int64_t unixMicros) : _fps(fps), _startMicros(unixMicros) {}

double VirtualClock::BeginFrame() {
    _frames.fetch_add(1, std::memory_order_relaxed);
    return 1.0 / _fps;
}

std::int64_t VirtualClock::UnixMicros() const {
    // Computed from the frame count rather than summed, so it never drifts.
    return _startMicros + _leapMicros.load(std::memory_order_relaxed) +
           _frames.load(std::memory_order_relaxed) * 1'000'000 / _fps;
}

void VirtualClock::Leap(std::int64_t micros) { _leapMicros.fetch_add(micros, std::memory_order_relaxed); }

}  // namespace Torvane::Engine
