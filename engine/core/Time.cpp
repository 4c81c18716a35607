/*
 * Turns the real length of each frame into scaled, unscaled and fixed-step time: BeginFrame adds
 * the frame to the running clocks and to the owed physics time, which TakeFixedStep pays off one
 * step per call.
 */
#include "engine/core/Time.h"

#include "engine/core/Clock.h"

#include <algorithm>
#include <stdexcept>

namespace Torvane::Engine {

Time::Time(const Clock& clock) : _clock(clock) {}

double Time::DeltaTime() const { return _inFixedStep ? kFixedDeltaTime : _unscaledDelta * _timeScale; }

void Time::SetTimeScale(double scale) {
    // Written as a negation so that NaN, for which >= is false, is refused too.
    if (!(scale >= 0)) {
        throw std::invalid_argument("time scale must be 0 or more");
    }
    _timeScale = scale;
}

std::int64_t Time::UnixMicros() const { return _clock.UnixMicros(); }

std::int64_t Time::UnixSeconds() const {
    const auto micros = _clock.UnixMicros();
    // Division truncates toward zero, so negative times are shifted first to round down: -1
    // microsecond gives second -1, not 0.
    return micros >= 0 ? micros / 1'000'000 : (micros - 999'999) / 1'000'000;
}

void Time::BeginFrame(double realDelta) {
    _unscaledDelta = std::clamp(realDelta, 0.0, kMaximumDeltaTime);
    ++_frameCount;
    _realTime += _unscaledDelta;
    const double scaled = _unscaledDelta * _timeScale;
    _gameTime += scaled;
    _fixedOwed += scaled;
}

void Time::Leap(double seconds) {
    _realTime += seconds;
    _gameTime += seconds * _timeScale;
}

bool Time::TakeFixedStep() {
    if (!Reached(_fixedOwed, kFixedDeltaTime)) {
        return false;
    }
    // Reached accepts a debt up to kEpsilon short of a full step, so the difference can fall just
    // below zero.
    _fixedOwed = std::max(0.0, _fixedOwed - kFixedDeltaTime);
    return true;
}

}  // namespace Torvane::Engine
