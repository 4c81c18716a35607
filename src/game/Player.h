#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Task.h"
#include "engine/scene/Animator.h"
#include "engine/scene/AudioSource.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Component.h"
#include "src/game/GunnerStats.h"
#include "src/model/BallisticType.h"
#include "src/model/PropType.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Torvane::Game {

// The gunner at the near end of the lane. It follows the finger sideways, fires on its own at
// the player's rate, in the pattern of the running power-up, and dies the first time a barrel
// touches it. A power-up is a pattern with an end in Unix seconds, so it runs on the wall clock,
// paused game or not.
class Player : public Engine::Component {
public:
    static constexpr std::string_view kObjectName = "Player";
    static constexpr std::string_view kShotSound = "shot";
    static constexpr std::string_view kDeathSound = "dead";
    // A finger nearer than this, sideways, does not move the player.
    static constexpr float kDeadZone = 0.5f;
    static constexpr float kBulletHeight = 5;
    // Bullets start this far in front of the player.
    static constexpr float kBulletAhead = 5;
    // Sideways offset of the outer bullets of Multi and Scatter.
    static constexpr float kBulletSpread = 0.5f;
    static constexpr float kScatterDegrees = 5;

    float xRangeMin = -10;
    float xRangeMax = 12;
    // Sideways, world units per second.
    float speed = 20;
    // Seconds between shots; 1 / rate from the start.
    float shotInterval = 0.2f;
    // One bullet template per gun, in gun order.
    std::vector<std::string> bulletTemplates;

    // The running pattern: the power-up's while it lasts, else Simple.
    Model::BallisticType GetBallisticType() const;
    // Multi and Scatter switch the pattern; any prop sets the end to now + `seconds`.
    void ReceiveProp(Model::PropType propType, std::int64_t seconds);
    bool IsDead() const { return _isDead; }
    // Unix seconds at which the running power-up ends.
    std::int64_t BallisticEndAt() const { return _ballisticEndAt; }

    Engine::Event<> OnPlayerDead;

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnTriggerEnter(Engine::GameObject& other) override;

private:
    Engine::Task<void> LoadSoundsAndFire();
    void SpawnBullet();
    void SpawnBulletAt(float x, float y, float z, float turnDegrees, const GunnerStats& stats);
    void Die();

    // In the player's own hierarchy, which a strong reference would keep alive for ever.
    Engine::Animator* _playerAnim = nullptr;
    std::shared_ptr<Engine::Camera> _camera;
    std::shared_ptr<Engine::AudioSource> _audioSource;
    std::shared_ptr<const Engine::AudioClip> _shotSound;
    std::shared_ptr<const Engine::AudioClip> _deathSound;
    // Index into bulletTemplates; negative or past the end leaves the gun without bullets.
    std::int32_t _templateIndex = 0;
    float _lastTouchX = 0;
    bool _isDead = false;
    Model::BallisticType _ballisticType = Model::BallisticType::Simple;
    std::int64_t _ballisticEndAt = 0;
    Engine::Timer _shots;
};

}  // namespace Torvane::Game
