#include "src/game/ShowSprite.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SpriteLibrary.h"

namespace Torvane::Game {
namespace {

Engine::Task<void> LoadPicture(std::shared_ptr<Engine::SpriteRenderer> renderer, std::string key) {
    auto picture = co_await Engine::SpriteLibrary::Load(key);
    // Another key may have been shown meanwhile; only the latest one's picture counts.
    if (renderer->spriteKey == key) {
        renderer->picture = std::move(picture);
    }
}

}  // namespace

void ShowSprite(Engine::SpriteRenderer& renderer, std::string key) {
    renderer.spriteKey = key;
    renderer.picture = nullptr;
    renderer.GetGameObject().Run(LoadPicture(Engine::SharedFrom(&renderer), std::move(key)));
}

}  // namespace Torvane::Game
