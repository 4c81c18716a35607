/*
 * Binds template names to builder functions, so that the scene manager can make barrels, bullets,
 * effects, floating texts and fly coins by name. Register stores the builders; each one receives a
 * GameObject and adds its components, sprites and, for a barrel, child objects. Templates refer to
 * one another by name only: a barrel carries the name of the floating text and a bullet that of
 * the hit effect, so those names must be registered too.
 */
#include "src/game/scene/GameTemplates.h"

#include "engine/scene/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextLabel.h"
#include "engine/scene/TriggerVolume.h"
#include "src/game/Barrel.h"
#include "src/game/Bullet.h"
#include "src/game/FloatingText.h"
#include "src/game/FlyCoin.h"
#include "src/game/scene/AddSprite.h"

namespace Torvane::Game {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::SpriteRenderer;

// The rolling body, the health label above it, the icon panel above that, and the smoke, which
// shows only once the barrel breaks.
void BuildBarrel(GameObject& object, const std::string& bodySprite) {
    // The object must already belong to a scene when the builder runs, because the pointer is
    // dereferenced unchecked and the four children are created there.
    Engine::Scene& scene = *object.GetScene();
    object.SetTag(std::string(Barrel::kTag));
    object.AddComponent<Engine::TriggerVolume>(Engine::Vector3{
        GameTemplates::kBarrelHalfSize, GameTemplates::kBarrelHalfSize, GameTemplates::kBarrelHalfSize});
    object.AddComponent<Engine::Animator>();
    object.AddComponent<Barrel>()->floatingTextTemplate = GameTemplates::kFloatingText;

    const auto body = scene.CreateObject("Body", &object);
    // The sprite takes full sizes and the volume half sizes: 2 * 2 gives a picture 4 units wide
    // over a box reaching 2 units each way.
    AddSprite(*body, bodySprite, {2 * GameTemplates::kBarrelHalfSize, 2 * GameTemplates::kBarrelHalfSize});

    const auto health = scene.CreateObject("Health", &object);
    // Offsets count from the barrel's centre, so the label sits at 2 + 1 = 3 and the icon at 2 + 3
    // = 5; both move along if the barrel size changes.
    health->GetTransform().SetLocalPosition({0, GameTemplates::kBarrelHalfSize + 1, 0});
    const auto label = health->AddComponent<Engine::TextLabel>();
    label->size = 1.6f;
    label->color = {1, 0.95f, 0.8f, 1};

    const auto icon = scene.CreateObject("Icon", &object);
    icon->GetTransform().SetLocalPosition({0, GameTemplates::kBarrelHalfSize + 3, 0});
    AddSprite(*icon, "", {2.2f, 2.2f});

    const auto smoke = scene.CreateObject("Smoke", &object);
    smoke->SetActive(false);
    // The effect lasts exactly as long as the barrel's removal delay, since both read one
    // constant.
    smoke->AddComponent<Engine::ParticleEffect>()->duration = Barrel::kRemoveDelaySeconds;
    // At 3 * 2 = 6 units the smoke is wider than the 4-unit body and covers it.
    AddSprite(*smoke, "smoke", {3 * GameTemplates::kBarrelHalfSize, 3 * GameTemplates::kBarrelHalfSize},
              {0.9f, 0.9f, 0.9f, 0.85f});
}

struct GunLook {
    float size = 1;
    Color tint;
};

// Each gun's bullets look their own: bigger and hotter up the shop. The picture's glowing core is
// a fifth of its width, so they are drawn far larger than their trigger volume: a stream of shots
// reads down the whole lane, even where it is small in the distance.
constexpr std::array<GunLook, GameTemplates::kGunCount> kGunLooks{{
    {3.2f, {1, 0.95f, 0.55f, 1}},
    {3.4f, {0.6f, 0.97f, 1, 1}},
    {3.6f, {0.65f, 1, 0.6f, 1}},
    {3.8f, {1, 0.7f, 0.4f, 1}},
    {4.1f, {0.97f, 0.55f, 1, 1}},
    {4.4f, {1, 0.45f, 0.45f, 1}},
}};

void BuildBullet(GameObject& object, int gunId) {
    object.SetTag(std::string(Bullet::kTag));
    object.AddComponent<Engine::TriggerVolume>(GameTemplates::kBulletRadius);
    object.AddComponent<Bullet>()->hitTemplate = GameTemplates::kHitEffect;
    // Gun ids start at 1 and the table at 0: gun 1 reads row 0 (size 3.2) and gun 6 row 5 (size
    // 4.4). The id must lie within 1 to kGunCount, as the index is not checked.
    const GunLook& look = kGunLooks[static_cast<std::size_t>(gunId - 1)];
    AddSprite(object, "bullet-" + std::to_string(gunId), {look.size, look.size}, look.tint);
}

void BuildHitEffect(GameObject& object) {
    object.AddComponent<Engine::ParticleEffect>()->duration = 0.3;
    AddSprite(object, "hit-spark", {1.6f, 1.6f});
}

void BuildFloatingText(GameObject& object) {
    const auto label = object.AddComponent<Engine::TextLabel>();
    label->size = 1.4f;
    label->color = {1, 0.85f, 0.2f, 1};
    object.AddComponent<FloatingText>();
}

// On the canvas, in screen pixels.
void BuildFlyCoin(GameObject& object) {
    const auto coin = object.AddComponent<FlyCoin>();
    coin->sprites = {"coin-fly", "icon-token-wbtc", "icon-token-weth", "icon-token-matic", "icon-token-usdt"};
    // The size is in pixels here, hence 96 where the world sprites measure a few units.
    AddSprite(object, "icon-token-unknown", {96, 96}, Color::White(), SpriteRenderer::Facing::Flat);
}

}  // namespace

// Does not check the id: 7 would give "Bullet7", a name Register never registers.
std::string GameTemplates::BulletTemplate(int gunId) { return "Bullet" + std::to_string(gunId); }

void GameTemplates::Register(Engine::SceneManager& scenes) {
    scenes.RegisterPrefab(std::string(kCoinBarrel), [](GameObject& object) { BuildBarrel(object, "barrel-coin"); });
    scenes.RegisterPrefab(std::string(kPropBarrel), [](GameObject& object) { BuildBarrel(object, "barrel-prop"); });
    scenes.RegisterPrefab(std::string(kTokenBarrel), [](GameObject& object) { BuildBarrel(object, "barrel-token"); });
    for (int gunId = 1; gunId <= kGunCount; ++gunId) {
        // The id is captured by value so that each builder keeps its own number after the loop
        // ends; a reference would dangle.
        scenes.RegisterPrefab(BulletTemplate(gunId), [gunId](GameObject& object) { BuildBullet(object, gunId); });
    }
    scenes.RegisterPrefab(std::string(kHitEffect), BuildHitEffect);
    scenes.RegisterPrefab(std::string(kFloatingText), BuildFloatingText);
    scenes.RegisterPrefab(std::string(kFlyCoin), BuildFlyCoin);
}

}  // namespace Torvane::Game
