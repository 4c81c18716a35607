#pragma once

#include "engine/core/CancelToken.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Torvane::Engine {

class Time;

// Scaled timers follow game time (they stop at time scale 0); real timers follow real time.
enum class TimeKind { Scaled, Real };

namespace Detail {
struct TimerState;
}

// Handle of a scheduled action. Copies share the timer; dropping a handle does not cancel it.
class Timer {
public:
    Timer() = default;

    void Cancel();
    // False once cancelled, once a one-shot timer has run, or once its owner is gone.
    bool IsActive() const;

private:
    friend class Scheduler;
    explicit Timer(std::shared_ptr<Detail::TimerState> state) : _state(std::move(state)) {}

    std::shared_ptr<Detail::TimerState> _state;
};

// Delayed and repeated actions, run by the loop once a frame. A timer whose owner token is
// cancelled never runs again. Actions run on the main thread; one that throws is logged and
// the others still run.
class Scheduler {
public:
    explicit Scheduler(const Time& time);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    Timer After(double seconds, std::function<void()> action, TimeKind kind = TimeKind::Scaled, CancelToken owner = {});
    // First run after `firstDelay`, then every `interval` (an infinite interval runs once).
    // A frame longer than the interval runs the action as often as it fell due.
    Timer Every(double interval, std::function<void()> action, double firstDelay = 0, TimeKind kind = TimeKind::Scaled,
                CancelToken owner = {});

    // Runs every action that is due. Timers added meanwhile wait for the next call.
    void RunDue();

    std::size_t PendingCount() const;

private:
    struct Queue;

    Timer Add(double firstDelay, bool repeating, double interval, std::function<void()> action, TimeKind kind,
              CancelToken owner);
    void RunQueue(Queue& queue, double now);
    static void Run(const std::function<void()>& action);

    const Time& _time;
    std::unique_ptr<Queue> _scaled;
    std::unique_ptr<Queue> _real;
    std::vector<std::shared_ptr<Detail::TimerState>> _added;
    std::uint64_t _nextSequence = 0;
    bool _running = false;
};

}  // namespace Torvane::Engine
