#include "src/ui/OneAtATime.h"

namespace Torvane::UI {

Engine::Task<void> OneAtATime::Run(std::function<Engine::Task<void>()> work) {
    if (_running) {
        co_return;
    }
    _running = true;
    co_await work();
    _running = false;
}

}  // namespace Torvane::UI
