#include "src/ui/OneAtATime.h"

namespace Torvane::UI {

Engine::Task<void> OneAtATime::Run(std::function<Engine::Task<void>()> work) {
    if (_running) {
        co_return;
    }
    _running = true;
    // A work that fails must not leave every later one dropped.
    try {
        co_await work();
    } catch (...) {
        _running = false;
        throw;
    }
    _running = false;
}

}  // namespace Torvane::UI
