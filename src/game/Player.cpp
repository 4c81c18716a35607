/*
 * Turns touches into sideways movement and a repeating timer into bullets, until a barrel's touch
 * stops the firing. Update only records the finger's world x in _lastTouchX, and LateUpdate steps
 * towards it. Start fixes the gun and the interval once, then a coroutine loads the sounds and
 * starts the timer, whose shots go through SpawnBullet to SpawnBulletAt. Damage and piercing are
 * read anew for each shot.
 */
#include "src/game/Player.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Input.h"
#include "engine/scene/SceneManager.h"
#include "src/game/Barrel.h"
#include "src/game/Bullet.h"
#include "src/utils/Utils.h"

#include <algorithm>
#include <cmath>

namespace Torvane::Game {

using Engine::GameObject;
using Engine::Vector3;
using Model::BallisticType;
using Model::PropType;

// The end second is exclusive: with _ballisticEndAt at 100, second 99 still gives the stored
// pattern and second 100 gives Simple. Nothing resets _ballisticType, so expiry shows only through
// this comparison.
Model::BallisticType Player::GetBallisticType() const {
    return Utils::Utils::GetTimestamp() < _ballisticEndAt ? _ballisticType : BallisticType::Simple;
}

void Player::ReceiveProp(PropType propType, std::int64_t seconds) {
    if (propType == PropType::Multi || propType == PropType::Scatter) {
        // The cast needs Multi and Scatter to have equal numeric values in both enums; renumbering
        // one enum alone would select the wrong pattern.
        _ballisticType = static_cast<BallisticType>(propType);
    }
    // Replaces the remaining time instead of adding to it: 10 seconds received with 4 left end 10
    // seconds from now, not 14.
    _ballisticEndAt = Utils::Utils::GetTimestamp() + seconds;
}

void Player::Start() {
    const GunnerStats stats = GunnerStats::Read();
    _templateIndex = stats.equipId - 1;
    // A rate of 0 gives an infinite interval: one shot at the start and no more.
    shotInterval = 1.0f / static_cast<float>(stats.rate);
    _playerAnim = GetGameObject().GetComponentInChildren<Engine::Animator>().get();
    if (_playerAnim) {
        _playerAnim->SetFloat("Speed_f", 1);
    }
    _camera = Engine::Camera::Main();
    if (_camera) {
        _audioSource = _camera->GetGameObject().GetComponent<Engine::AudioSource>();
    }
    GetGameObject().Run(LoadSoundsAndFire());
}

Engine::Task<void> Player::LoadSoundsAndFire() {
    const auto self = Engine::SharedFrom(this);
    _shotSound = co_await Engine::Audio::LoadClip(std::string(kShotSound));
    _deathSound = co_await Engine::Audio::LoadClip(std::string(kDeathSound));
    // Death can come while the clips load. Die then finds no running timer to cancel, so starting
    // one here would let a dead player fire.
    if (_isDead) {
        co_return;
    }
    if (_templateIndex < 0 || _templateIndex >= static_cast<std::int32_t>(bulletTemplates.size())) {
        Engine::Log::Warning("gun " + std::to_string(_templateIndex + 1) + " has no bullet template; the player " +
                             "does not fire (" + std::to_string(bulletTemplates.size()) + " guns have one)");
        co_return;
    }
    // The timer first fires after a full interval, so this shot fills the gap: a rate of 4 gives
    // shots at 0, 0.25 and 0.5 seconds.
    SpawnBullet();
    _shots = Engine::Loop::Current().GetScheduler().Every(
        shotInterval, [this] { SpawnBullet(); }, shotInterval, Engine::TimeKind::Scaled, GetGameObject().Lifetime());
}

void Player::Update() {
    const Engine::Input& input = Engine::Input::Current();
    if (_isDead || input.TouchCount() == 0 || !_camera || _camera->IsDestroyed()) {
        return;
    }
    const Engine::Vector2 finger = input.GetTouch(0).position;
    const float depth = _camera->GetTransform().Position().y;
    _lastTouchX = _camera->ScreenToWorldPoint(finger.x, finger.y, depth).x;
}

void Player::LateUpdate() {
    Engine::Transform& transform = GetTransform();
    const Vector3 start = transform.Position();
    if (std::fabs(start.x - _lastTouchX) < kDeadZone) {
        return;
    }
    if (_playerAnim) {
        _playerAnim->SetFloat("Speed_f", 1);
    }
    // At speed 20 a frame of 0.02 s moves 0.4 units, less than the dead zone's 0.5, so such a step
    // cannot overshoot the target.
    const auto step = static_cast<float>(speed * Engine::Loop::Current().GetTime().DeltaTime());
    if (start.x < _lastTouchX) {
        transform.Translate(Vector3::Right() * step);
    } else if (start.x > _lastTouchX) {
        transform.Translate(Vector3::Left() * step);
    }
    // Out of bounds the frame's move is undone and the player stands at the bound; the target
    // becomes where it stood, so a finger held past a bound keeps it stepping out and back.
    if (start.x < xRangeMin || start.x > xRangeMax) {
        // With xRangeMax at 12 and start.x at 12.3, the player lands on 12 with its target 0.3
        // away, inside the dead zone, and rests there until a touch sets another target.
        transform.SetPosition({std::clamp(start.x, xRangeMin, xRangeMax), start.y, start.z});
        _lastTouchX = start.x;
    }
}

void Player::SpawnBullet() {
    const GunnerStats stats = GunnerStats::Read();
    const Vector3 position = GetTransform().Position();
    const float y = kBulletHeight;
    const float z = position.z + kBulletAhead;
    switch (GetBallisticType()) {
        case BallisticType::Simple: SpawnBulletAt(position.x, y, z, 0, stats); break;
        case BallisticType::Multi:
            SpawnBulletAt(position.x - kBulletSpread, y, z, 0, stats);
            SpawnBulletAt(position.x + kBulletSpread, y, z, 0, stats);
            break;
        case BallisticType::Scatter:
            SpawnBulletAt(position.x, y, z, 0, stats);
            SpawnBulletAt(position.x - kBulletSpread, y, z, -kScatterDegrees, stats);
            SpawnBulletAt(position.x + kBulletSpread, y, z, kScatterDegrees, stats);
            break;
    }
    if (_audioSource) {
        _audioSource->PlayOneShot(_shotSound);
    }
}

// Indexes bulletTemplates unchecked, relying on LoadSoundsAndFire to have rejected a bad
// _templateIndex before the first shot.
void Player::SpawnBulletAt(float x, float y, float z, float turnDegrees, const GunnerStats& stats) {
    const auto object =
        Engine::SceneManager::Current().Instantiate(bulletTemplates[static_cast<std::size_t>(_templateIndex)],
                                                    {x, y, z}, Engine::Quaternion::Euler(0, turnDegrees, 0));
    if (const auto bullet = object->GetComponent<Bullet>()) {
        bullet->damage = stats.damage;
        bullet->canPenetrate = stats.isChest;
    }
}

void Player::OnTriggerEnter(GameObject& other) {
    if (_isDead || !other.CompareTag(Barrel::kTag)) {
        return;
    }
    if (_playerAnim) {
        _playerAnim->SetBool(Engine::Animator::kDeathParameter, true);
        _playerAnim->SetInteger("DeathType_int", 1);
        _playerAnim->SetBool("FullAuto_b", false);
        _playerAnim->SetInteger("weaponType_int", 0);
    }
    Die();
}

// The flag is set and the timer cancelled before listeners run, so they already see IsDead() as
// true. OnTriggerEnter tests the same flag, which keeps later barrels from raising the event
// again.
void Player::Die() {
    _isDead = true;
    _shots.Cancel();
    if (_audioSource) {
        _audioSource->PlayOneShot(_deathSound);
    }
    OnPlayerDead.Raise();
}

}  // namespace Torvane::Game
