#pragma once

#include "engine/scene/Component.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Torvane::Game {

// One projectile of the gun: it flies straight along its forward axis and disappears beyond
// `distance` or at the first barrel it meets, where it shows the hit effect. What the hit does to
// the barrel is the barrel's rule (Barrel::TakeHit).
class Bullet : public Engine::Component {
public:
    static constexpr std::string_view kTag = "Bullet";
    static constexpr float kSpeed = 100;

    // World units per second along the forward axis; kSpeed from the bullet's start.
    float speed = kSpeed;
    // The bullet is removed once its z exceeds this.
    float distance = 180;
    // Damages token barrels too.
    bool canPenetrate = false;
    // Health taken from a barrel per hit.
    std::int32_t damage = 1;
    // Template of the particle effect shown at a hit; none when empty.
    std::string hitTemplate;

protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Engine::GameObject& other) override;

private:
    void ShowHitEffect();
};

}  // namespace Torvane::Game
