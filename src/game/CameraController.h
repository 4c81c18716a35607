#pragma once

#include "engine/scene/Component.h"

#include <memory>

namespace Torvane::Game {

// Keeps the camera level with the player sideways: after every frame's moves the camera takes the
// player's x and keeps its own height and depth.
class CameraController : public Engine::Component {
protected:
    void Start() override;
    void LateUpdate() override;

private:
    std::weak_ptr<Engine::GameObject> _player;
};

}  // namespace Torvane::Game
