#pragma once

#include "engine/core/Scheduler.h"

#include <functional>
#include <memory>

namespace Torvane::Engine::UI {

// Handle of an action scheduled on an element. The action waits until the element is in a live
// panel, then runs on the panel's real-time clock; once the element leaves the panel, or the
// panel goes, it never runs again.
class ScheduledAction {
public:
    ScheduledAction() = default;

    void Cancel();
    // False once cancelled, once a one-shot action has run, or once its element left its panel.
    bool IsActive() const;

    struct State {
        std::function<void()> action;
        double delaySeconds = 0;
        double intervalSeconds = 0;
        bool repeating = false;
        bool cancelled = false;
        bool started = false;
        Timer timer;
    };
    explicit ScheduledAction(std::shared_ptr<State> state) : _state(std::move(state)) {}

private:
    std::shared_ptr<State> _state;
};

}  // namespace Torvane::Engine::UI
