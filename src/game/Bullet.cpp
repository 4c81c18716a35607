#include "src/game/Bullet.h"

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/SceneManager.h"
#include "src/game/Barrel.h"

namespace Torvane::Game {

using Engine::GameObject;
using Engine::ParticleEffect;
using Engine::Quaternion;
using Engine::Vector3;

void Bullet::Start() { speed = kSpeed; }

void Bullet::Update() {
    if (speed != 0) {
        const auto step = static_cast<float>(speed * Engine::Loop::Current().GetTime().DeltaTime());
        GetTransform().Translate(Vector3::Forward() * step);
    } else {
        Engine::Log::Info("No Speed");
    }
    if (GetTransform().Position().z > distance) {
        GameObject::Destroy(GetGameObject());
    }
}

void Bullet::OnTriggerEnter(GameObject& other) {
    if (!other.CompareTag(Barrel::kTag)) {
        return;
    }
    speed = 0;
    // The barrel hears of the hit from here, while this bullet is still whole: the bullet is gone
    // by the time the barrel's side of the contact would be delivered.
    if (const auto barrel = other.GetComponent<Barrel>()) {
        barrel->TakeHit(*this);
    }
    ShowHitEffect();
    GameObject::Destroy(GetGameObject());
}

void Bullet::ShowHitEffect() {
    if (hitTemplate.empty()) {
        return;
    }
    const Engine::Transform& transform = GetTransform();
    // The effect's down axis points back along the bullet's path, so its sparks fly back out.
    const auto effect = Engine::SceneManager::Current().Instantiate(
        hitTemplate, transform.Position(), Quaternion::FromToRotation(Vector3::Down(), transform.Back()));
    auto particles = effect->GetComponent<ParticleEffect>();
    if (!particles && effect->ChildCount() > 0) {
        particles = effect->GetChild(0).GetComponent<ParticleEffect>();
    }
    if (particles) {
        particles->Play();
    }
    GameObject::Destroy(*effect, particles ? particles->duration : 0);
}

}  // namespace Torvane::Game
