#pragma once

#include "engine/core/Task.h"

#include <functional>

namespace Torvane::UI {

// Work of which one runs at a time, such as a call that spends or claims: what is asked for while
// one runs is dropped, so that a double tap pays or claims once, before the first answer is back.
class OneAtATime {
public:
    // Runs `work` to its end unless another runs. The page or screen that holds this owns the task or
    // stays alive until it ends.
    Engine::Task<void> Run(std::function<Engine::Task<void>()> work);

private:
    bool _running = false;
};

}  // namespace Torvane::UI
