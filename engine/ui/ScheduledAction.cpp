/*
 * Cancels or queries an action through its shared state; an empty handle ignores Cancel and
 * reports inactive.
 */
#include "engine/ui/ScheduledAction.h"

namespace Torvane::Engine::UI {

void ScheduledAction::Cancel() {
    if (!_state) {
        return;
    }
    _state->cancelled = true;
    _state->action = nullptr;
    _state->timer.Cancel();
}

bool ScheduledAction::IsActive() const {
    if (!_state || _state->cancelled) {
        return false;
    }
    // Before the start the timer is not running yet, but the action still counts as active.
    return !_state->started || _state->timer.IsActive();
}

}  // namespace Torvane::Engine::UI
