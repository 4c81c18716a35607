#pragma once

#include "engine/core/Loop.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Task.h"

#include <coroutine>

namespace Torvane::Engine {

namespace Detail {

template <class P>
std::function<void()> ResumerFor(std::coroutine_handle<P> handle) {
    if constexpr (std::is_base_of_v<PromiseBase, P>) {
        return handle.promise().MakeResumer(handle);
    } else {
        return [handle] { handle.resume(); };
    }
}

struct DelayAwaiter {
    double seconds;
    TimeKind kind;

    bool await_ready() const noexcept { return seconds <= 0; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle) const {
        Loop::Current().GetScheduler().After(seconds, ResumerFor(handle), kind);
    }
    void await_resume() const noexcept {}
};

struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle) const {
        Loop::Current().GetDispatcher().Post(ResumerFor(handle));
    }
    void await_resume() const noexcept {}
};

}  // namespace Detail

// Waits `seconds` of scaled game time: a paused game (time scale 0) keeps waiting.
inline Detail::DelayAwaiter Delay(double seconds) { return {seconds, TimeKind::Scaled}; }

// Waits `seconds` of real time, paused or not.
inline Detail::DelayAwaiter RealDelay(double seconds) { return {seconds, TimeKind::Real}; }

// Resumes at the start of the next frame.
inline Detail::NextFrameAwaiter NextFrame() { return {}; }

}  // namespace Torvane::Engine
