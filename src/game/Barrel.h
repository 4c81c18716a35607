#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/scene/Animator.h"
#include "engine/scene/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextLabel.h"
#include "src/model/PropType.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Torvane::Game {

class Bullet;

// One target of the lane. It rolls towards the player showing its health and, for a token or a
// power-up, an icon; bullets wear its health down, and when it is gone the barrel breaks into
// smoke and reports its payout once. A token barrel takes damage only from piercing bullets.
//
// The barrel's object carries the tag "Barrel", a trigger volume, an animator with the state
// "hit" and four children in this order: the rolling body, the health label, the icon panel and
// the smoke effect (kept inactive until the barrel breaks).
class Barrel : public Engine::Component {
public:
    static constexpr std::string_view kTag = "Barrel";
    static constexpr std::string_view kHitState = "hit";
    static constexpr std::string_view kSwitchWeaponText = "Switch Weapon";
    static constexpr std::size_t kBodyChild = 0;
    static constexpr std::size_t kHealthLabelChild = 1;
    static constexpr std::size_t kIconPanelChild = 2;
    static constexpr std::size_t kSmokeChild = 3;
    // Degrees the body turns per world unit rolled.
    static constexpr float kSpinPerUnit = 100;
    static constexpr float kBombSmokeScale = 5;
    static constexpr double kRemoveDelaySeconds = 0.5;

    // The barrel is removed, paying nothing, once its z is below −outOfCameraZ.
    float outOfCameraZ = 10;
    std::shared_ptr<Engine::AudioSource> audioSource;
    std::shared_ptr<const Engine::AudioClip> breakSound;
    std::shared_ptr<const Engine::AudioClip> hitSound;
    // Template of the floating text a token barrel shows to a bullet it ignores.
    std::string floatingTextTemplate;

    // Coins, token symbol (empty: none), token amount, power-up, its duration in seconds.
    Engine::Event<std::int32_t, const std::string&, float, Model::PropType, std::int64_t> OnReward;

    // Sets what the barrel takes and pays, before its first frame, and loads its icon.
    void InitBarrel(std::int32_t health, std::int32_t coin, std::string symbol, float token, Model::PropType prop,
                    std::int64_t propDuration, float speed);
    // A bullet met the barrel.
    void TakeHit(const Bullet& bullet);
    // Breaks the barrel and raises OnReward; nothing on a barrel already broken.
    void Break();

    bool IsBroken() const { return _isDead; }
    std::int32_t Health() const { return _health; }
    std::int32_t Coin() const { return _coin; }
    const std::string& Symbol() const { return _symbol; }
    float Token() const { return _token; }
    Model::PropType Prop() const { return _prop; }
    float Speed() const { return _speed; }

protected:
    void Start() override;
    void Update() override;

private:
    // The children and the animator, found once: a bomb may break a barrel before its first frame.
    void TakeParts();
    void ShowHealth();
    void ShowSwitchWeapon();

    float _speed = 10;
    std::int32_t _health = 10;
    std::int32_t _coin = 0;
    std::string _symbol;
    float _token = 0;
    Model::PropType _prop = Model::PropType::None;
    std::int64_t _propDuration = 10;
    bool _isDead = false;
    // Game time of the last "Switch Weapon" text; the first one always shows.
    double _lastCreateTextTime = -std::numeric_limits<double>::infinity();
    double _createTextInterval = 1;

    // The health the label shows, formatted again only when it changes.
    std::optional<std::int32_t> _shownHealth;

    bool _hasParts = false;
    std::shared_ptr<Engine::GameObject> _body;
    std::shared_ptr<Engine::TextLabel> _text;
    std::shared_ptr<Engine::SpriteRenderer> _tokenPanel;
    std::shared_ptr<Engine::ParticleEffect> _smokeParticle;
    // On the barrel's own object, which a strong reference would keep alive for ever.
    Engine::Animator* _animator = nullptr;
};

}  // namespace Torvane::Game
