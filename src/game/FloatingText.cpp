/*
 * Moves a label upwards and fades it according to the game time since Start, removing the object
 * when its lifetime is reached.
 */
#include "src/game/FloatingText.h"

#include "engine/core/Loop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TextLabel.h"

#include <algorithm>

namespace Torvane::Game {

void FloatingText::Start() {
    _shownAt = Engine::Loop::Current().GetTime().GameTime();
    if (const auto label = GetGameObject().GetComponent<Engine::TextLabel>()) {
        _startAlpha = label->color.a;
    }
}

void FloatingText::Update() {
    const Engine::Time& time = Engine::Loop::Current().GetTime();
    const double elapsed = time.GameTime() - _shownAt;
    if (Engine::Time::Reached(elapsed, lifetime)) {
        Engine::GameObject::Destroy(GetGameObject());
        return;
    }
    GetTransform().Translate({0, static_cast<float>(riseSpeed * time.DeltaTime()), 0}, Engine::Space::World);
    if (const auto label = GetGameObject().GetComponent<Engine::TextLabel>()) {
        // Computed from the starting alpha, not the current one, so the fade is linear: 0.25
        // seconds into a lifetime of 1 leaves 75 percent.
        const auto left = static_cast<float>(std::clamp(1 - elapsed / lifetime, 0.0, 1.0));
        label->color.a = _startAlpha * left;
    }
}

}  // namespace Torvane::Game
