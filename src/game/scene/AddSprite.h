#pragma once

#include "engine/core/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Vector2.h"

#include <memory>
#include <string>

namespace Torvane::Game {

// A sprite of `size` on `object`, showing `key` once it has loaded; an empty key leaves it for
// the game to fill in.
std::shared_ptr<Engine::SpriteRenderer> AddSprite(
    Engine::GameObject& object, std::string key, Engine::Vector2 size, Engine::Color tint = Engine::Color::White(),
    Engine::SpriteRenderer::Facing facing = Engine::SpriteRenderer::Facing::Camera);

}  // namespace Torvane::Game
