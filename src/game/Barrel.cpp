/*
 * Runs a barrel from setup to reward. InitBarrel stores its values, Update rolls it along the
 * lane, and a bullet's contact reaches TakeHit, which lowers the health and calls Break when none
 * is left. Break can also be called directly, even before Start, so both fetch the child objects
 * through TakeParts. Once _isDead is set, movement, hits and further breaks stop.
 */
#include "src/game/Barrel.h"

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TriggerVolume.h"
#include "src/game/Bullet.h"
#include "src/game/ShowSprite.h"

#include <string>

namespace Torvane::Game {

using Engine::GameObject;
using Engine::Vector3;
using Model::PropType;

void Barrel::InitBarrel(std::int32_t health, std::int32_t coin, std::string symbol, float token, PropType prop,
                        std::int64_t propDuration, float speed) {
    _health = health;
    _coin = coin;
    _symbol = std::move(symbol);
    _token = token;
    _prop = prop;
    _propDuration = propDuration;
    _speed = speed;
    TakeParts();
    // Without a panel only the icon is lost; the values above are already stored.
    if (!_tokenPanel) {
        return;
    }
    // A token takes precedence over a power-up: with both set, only the token's icon shows. With
    // neither, the panel keeps the sprite it has.
    if (!_symbol.empty()) {
        ShowSprite(*_tokenPanel, "icon-token-" + _symbol);
    } else if (_prop != PropType::None) {
        ShowSprite(*_tokenPanel, "icon-prop-" + std::to_string(static_cast<std::int32_t>(_prop)));
    }
}

void Barrel::TakeParts() {
    if (_hasParts) {
        return;
    }
    // Set before the search, so a barrel with missing parts is searched, and warned about, only
    // once.
    _hasParts = true;
    GameObject& object = GetGameObject();
    _animator = object.GetComponent<Engine::Animator>().get();
    const auto& children = object.Children();
    // Gives null for an index past the end: with two children, indexes 2 and 3 are null and those
    // parts stay unset.
    auto child = [&](std::size_t index) { return index < children.size() ? children[index] : nullptr; };
    _body = child(kBodyChild);
    if (const auto label = child(kHealthLabelChild)) {
        _text = label->GetComponent<Engine::TextLabel>();
    }
    if (const auto panel = child(kIconPanelChild)) {
        _tokenPanel = panel->GetComponent<Engine::SpriteRenderer>();
    }
    if (const auto smoke = child(kSmokeChild)) {
        _smokeParticle = smoke->GetComponent<Engine::ParticleEffect>();
    }
    if (!_body || !_text || !_tokenPanel || !_smokeParticle) {
        Engine::Log::Warning(
            "barrel \"" + object.Name() +
            "\" lacks some of its parts (body, health label, icon panel, smoke); it plays without them");
    }
}

void Barrel::Start() {
    TakeParts();
    ShowHealth();
}

void Barrel::ShowHealth() {
    // _shownHealth starts empty, so the first call writes the label whatever the health is.
    if (_text && _shownHealth != _health) {
        _text->text = std::to_string(_health);
        _shownHealth = _health;
    }
}

void Barrel::Update() {
    if (_health <= 0 || _isDead) {
        return;
    }
    ShowHealth();
    const auto roll = static_cast<float>(_speed * Engine::Loop::Current().GetTime().DeltaTime());
    Engine::Transform& transform = GetTransform();
    // At speed 10 and a frame of 0.02 seconds, roll is 0.2: the barrel moves 0.2 units towards
    // negative z and the body turns by -20 degrees. Only the body child spins, so label and icon
    // stay upright.
    transform.Translate({0, 0, -roll}, Engine::Space::World);
    if (_body) {
        _body->GetTransform().Rotate({0, 0, -kSpinPerUnit * roll});
    }
    if (transform.Position().z < -outOfCameraZ) {
        GameObject::Destroy(GetGameObject());
    }
}

void Barrel::TakeHit(const Bullet& bullet) {
    if (_isDead || !bullet.GetGameObject().CompareTag(Bullet::kTag)) {
        return;
    }
    if (_animator) {
        _animator->Play(kHitState);
    }
    // A token barrel hit by an ordinary bullet plays the hit animation but leaves here, without
    // damage or hit sound.
    if (!_symbol.empty() && !bullet.canPenetrate) {
        ShowSwitchWeapon();
        return;
    }
    // Health isn't clamped: 3 less a damage of 5 leaves -2, which is why the test below is "<= 0".
    _health -= bullet.damage;
    if (_health <= 0) {
        _speed = 0;
        Break();
    }
    if (audioSource) {
        audioSource->PlayOneShot(hitSound);
    }
}

void Barrel::ShowSwitchWeapon() {
    const double now = Engine::Loop::Current().GetTime().GameTime();
    // With the interval of 1, a text shown at 5.0 seconds suppresses those for hits up to 6.0.
    if (now - _lastCreateTextTime < _createTextInterval) {
        return;
    }
    _lastCreateTextTime = now;
    if (floatingTextTemplate.empty()) {
        return;
    }
    const auto text = Engine::SceneManager::Current().Instantiate(floatingTextTemplate, GetTransform().Position(),
                                                                  Engine::Quaternion::Identity());
    if (const auto label = text->GetComponent<Engine::TextLabel>()) {
        label->text = kSwitchWeaponText;
    }
}

void Barrel::Break() {
    if (_isDead) {
        return;
    }
    // Set first, so a second call, even one made from an OnReward handler, returns above and can't
    // pay twice.
    _isDead = true;
    TakeParts();
    GameObject& object = GetGameObject();
    // Without its trigger volume the smoking remains no longer stop bullets.
    if (const auto volume = object.GetComponent<Engine::TriggerVolume>()) {
        object.RemoveComponent(*volume);
    }
    // Only the smoke stays.
    if (_body) {
        GameObject::Destroy(*_body);
    }
    if (_text) {
        GameObject::Destroy(_text->GetGameObject());
    }
    if (_tokenPanel) {
        GameObject::Destroy(_tokenPanel->GetGameObject());
    }
    if (_smokeParticle) {
        GameObject& smoke = _smokeParticle->GetGameObject();
        if (_prop == PropType::Bomb) {
            smoke.GetTransform().SetLocalScale(Vector3::One() * kBombSmokeScale);
        }
        // The effect is kept inactive until now, so it is switched on before it is played.
        smoke.SetActive(true);
        _smokeParticle->Play();
    }
    if (audioSource) {
        audioSource->PlayOneShot(breakSound);
    }
    // The delay leaves the object in place while the smoke plays and the reward below is raised
    // from its fields.
    GameObject::Destroy(object, kRemoveDelaySeconds);
    OnReward.Raise(_coin, _symbol, _token, _prop, _propDuration);
}

}  // namespace Torvane::Game
