#pragma once

#include "engine/scene/Component.h"

namespace Torvane::Game {

// A short message in the world, like "Switch Weapon" over a barrel: the object's text label rises
// and fades out, then the object removes itself.
class FloatingText : public Engine::Component {
public:
    // World units per second upwards.
    float riseSpeed = 4;
    // Seconds of game time from showing to gone.
    double lifetime = 1;

protected:
    void Start() override;
    void Update() override;

private:
    double _shownAt = 0;
    float _startAlpha = 1;
};

}  // namespace Torvane::Game
