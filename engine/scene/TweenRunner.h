#pragma once

#include "engine/scene/Tween.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Torvane::Engine {

// Moves every running tween once a frame, after the components' Update.
class TweenRunner {
public:
    void Add(std::shared_ptr<Detail::TweenState> tween);
    void Update();
    std::size_t RunningCount() const { return _tweens.size(); }

private:
    std::vector<std::shared_ptr<Detail::TweenState>> _tweens;
};

}  // namespace Torvane::Engine
