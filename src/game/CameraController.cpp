/*
 * Finds the player by name once at the start, then copies its x to the camera in LateUpdate, after
 * the frame's ordinary updates.
 */
#include "src/game/CameraController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "src/game/Player.h"

namespace Torvane::Game {

void CameraController::Start() {
    if (Engine::Scene* scene = GetGameObject().GetScene()) {
        _player = scene->Find(Player::kObjectName);
    }
}

void CameraController::LateUpdate() {
    const auto player = _player.lock();
    // With the player gone, the camera stays where it was.
    if (!player || player->IsDestroyed()) {
        return;
    }
    Engine::Transform& transform = GetTransform();
    Engine::Vector3 position = transform.Position();
    position.x = player->GetTransform().Position().x;
    transform.SetPosition(position);
}

}  // namespace Torvane::Game
