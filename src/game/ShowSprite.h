#pragma once

#include "engine/scene/SpriteRenderer.h"

#include <string>

namespace Torvane::Game {

// Gives `renderer` the sprite of `key` and puts its picture on once the sprite library has it. The
// load dies with the renderer's object: a picture that arrives after the object is gone is dropped,
// and a missing sprite leaves the renderer empty (the library logs it).
void ShowSprite(Engine::SpriteRenderer& renderer, std::string key);

}  // namespace Torvane::Game
