/*
 * Sets the renderer's look first and then starts the picture's asynchronous load, so the returned
 * sprite can still be blank; an empty key skips the load altogether.
 */
#include "src/game/scene/AddSprite.h"

#include "src/game/ShowSprite.h"

namespace Torvane::Game {

std::shared_ptr<Engine::SpriteRenderer> AddSprite(Engine::GameObject& object, std::string key, Engine::Vector2 size,
                                                  Engine::Color tint, Engine::SpriteRenderer::Facing facing) {
    auto sprite = object.AddComponent<Engine::SpriteRenderer>();
    sprite->size = size;
    sprite->tint = tint;
    sprite->facing = facing;
    if (!key.empty()) {
        ShowSprite(*sprite, std::move(key));
    }
    return sprite;
}

}  // namespace Torvane::Game
