/*
 * Runs timed actions from two heaps, one on game time and one on real time, each with the earliest
 * due timer in front. Add stamps a timer with its due time and files it; the loop calls RunDue,
 * which pops and runs what has fallen due and pushes live repeating timers back. A Timer handle
 * shares its state with the heap, so Cancel only marks it, and RunQueue discards the dead timer
 * when it comes up.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

namespace Torvane::Engine {

namespace Detail {

struct TimerState {
    double due = 0;
    bool repeating = false;
    double interval = 0;
    std::uint64_t sequence = 0;
    TimeKind kind = TimeKind::Scaled;
    std::function<void()> action;
    CancelToken owner;
    bool cancelled = false;
    bool finished = false;
    bool running = false;

    bool IsDead() const { return cancelled || finished || owner.IsCancelled(); }
};

}  // namespace Detail

using Detail::TimerState;

namespace {

// Earliest due first; equal due times in the order they were added.
struct LaterFirst {
    // std::push_heap keeps the greatest element in front, so later counts as greater: of due times
    // 2 and 5, the 2 comes first.
    bool operator()(const std::shared_ptr<TimerState>& a, const std::shared_ptr<TimerState>& b) const {
        return a->due != b->due ? a->due > b->due : a->sequence > b->sequence;
    }
};

}  // namespace

struct Scheduler::Queue {
    std::vector<std::shared_ptr<TimerState>> heap;

    void Push(std::shared_ptr<TimerState> timer) {
        heap.push_back(std::move(timer));
        std::push_heap(heap.begin(), heap.end(), LaterFirst{});
    }
    std::shared_ptr<TimerState> Pop() {
        std::pop_heap(heap.begin(), heap.end(), LaterFirst{});
        auto timer = std::move(heap.back());
        heap.pop_back();
        return timer;
    }
};

void Timer::Cancel() {
    if (_state) {
        _state->cancelled = true;
        // An action that cancels its own repeating timer is still executing, so its function must
        // survive; RunQueue clears it after the return.
        if (!_state->running) {
            _state->action = nullptr;  // let go of what it holds now, not when it falls due
        }
    }
}

bool Timer::IsActive() const { return _state && !_state->IsDead(); }

Scheduler::Scheduler(const Time& time)
    : _time(time), _scaled(std::make_unique<Queue>()), _real(std::make_unique<Queue>()) {}

// Defined here, where Queue is complete, as the unique_ptr members need in order to delete it.
Scheduler::~Scheduler() = default;

Timer Scheduler::After(double seconds, std::function<void()> action, TimeKind kind, CancelToken owner) {
    return Add(seconds, false, 0, std::move(action), kind, std::move(owner));
}

Timer Scheduler::Every(double interval, std::function<void()> action, double firstDelay, TimeKind kind,
                       CancelToken owner) {
    return Add(firstDelay, true, interval, std::move(action), kind, std::move(owner));
}

Timer Scheduler::Add(double firstDelay, bool repeating, double interval, std::function<void()> action, TimeKind kind,
                     CancelToken owner) {
    auto timer = std::make_shared<TimerState>();
    const double now = kind == TimeKind::Scaled ? _time.GameTime() : _time.RealTime();
    timer->due = now + std::max(0.0, firstDelay);
    timer->repeating = repeating;
    timer->interval = interval;
    timer->sequence = _nextSequence++;
    timer->kind = kind;
    timer->action = std::move(action);
    timer->owner = std::move(owner);
    // While RunDue works, a new timer waits in `_added`; otherwise an action that schedules
    // another with no delay could keep the loop going forever.
    if (_running) {
        _added.push_back(timer);
    } else {
        (kind == TimeKind::Scaled ? *_scaled : *_real).Push(timer);
    }
    return Timer(timer);
}

void Scheduler::RunDue() {
    _running = true;
    RunQueue(*_scaled, _time.GameTime());
    RunQueue(*_real, _time.RealTime());
    _running = false;
    // The sequence numbers date from Add, so equal due times keep their order despite the wait.
    for (auto& timer : _added) {
        (timer->kind == TimeKind::Scaled ? *_scaled : *_real).Push(std::move(timer));
    }
    _added.clear();
}

void Scheduler::RunQueue(Queue& queue, double now) {
    // Held back until the loop ends, so that each repeating timer is popped at most once per call,
    // even with an interval of 0.
    std::vector<std::shared_ptr<TimerState>> repeats;
    while (!queue.heap.empty() && Time::Reached(now, queue.heap.front()->due)) {
        auto timer = queue.Pop();
        if (timer->IsDead()) {
            continue;
        }
        if (!timer->repeating) {
            // Set before the run, so the handle already reads inactive inside the action.
            timer->finished = true;
            const auto action = std::move(timer->action);
            Run(action);
            continue;
        }
        // A repeat that is not positive would never leave this frame: it runs once a frame.
        // A longer one catches up with every time it fell due.
        do {
            timer->running = true;
            Run(timer->action);
            timer->running = false;
            // With due 1.0, interval 0.5 and now 2.2, the action runs for 1.0, 1.5 and 2.0, and
            // the timer is left due at 2.5.
            timer->due += std::max(timer->interval, 0.0);
        } while (timer->interval > 0 && !timer->IsDead() && Time::Reached(now, timer->due));
        if (timer->IsDead()) {
            timer->action = nullptr;
            continue;
        }
        if (!std::isfinite(timer->due)) {
            timer->finished = true;  // an infinite interval: it has run its only time
            continue;
        }
        repeats.push_back(std::move(timer));
    }
    for (auto& timer : repeats) {
        queue.Push(std::move(timer));
    }
}

void Scheduler::Run(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        Log::Error(std::string("error in a timed action: ") + error.what());
    }
}

std::size_t Scheduler::PendingCount() const {
    auto alive = [](const std::vector<std::shared_ptr<TimerState>>& timers) {
        return static_cast<std::size_t>(
            std::count_if(timers.begin(), timers.end(), [](const auto& t) { return !t->IsDead(); }));
    };
    // Cancelled timers may still sit in a heap until they fall due, so the dead are filtered out
    // instead of adding up the sizes.
    return alive(_scaled->heap) + alive(_real->heap) + alive(_added);
}

}  // namespace Torvane::Engine
