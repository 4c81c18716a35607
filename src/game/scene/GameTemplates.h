#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Torvane::Engine {
class SceneManager;
}

namespace Torvane::Game {

// The templates the game scene makes objects from: three barrels, one bullet per gun, the fly
// coin, and the hit and floating-text effects. Each gives its objects the components the renderer
// draws (sprites by key, text labels, particle effects) with their sizes and colours.
class GameTemplates {
public:
    static constexpr std::string_view kCoinBarrel = "CoinBarrel";
    static constexpr std::string_view kPropBarrel = "PropBarrel";
    static constexpr std::string_view kTokenBarrel = "TokenBarrel";
    static constexpr std::string_view kFlyCoin = "FlyCoin";
    static constexpr std::string_view kHitEffect = "HitEffect";
    static constexpr std::string_view kFloatingText = "FloatingText";
    // Guns the game server offers, from 1.
    static constexpr int kGunCount = 6;
    // A barrel's volume is a box the size of its drawn body, so that a bullet at the firing
    // height meets it wherever it passes over the body.
    static constexpr float kBarrelHalfSize = 2;
    static constexpr float kBulletRadius = 0.75f;

    GameTemplates() = delete;

    static void Register(Engine::SceneManager& scenes);

    // "Bullet1" to "Bullet6".
    static std::string BulletTemplate(int gunId);
};

}  // namespace Torvane::Game
