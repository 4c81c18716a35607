/*
 * Animates one reward icon across the screen in two stages. InitFlyCoin places it, picks its
 * sprite and target, and sends it to a random spot near the centre; when that move ends,
 * FlyToTarget takes it to the target and destroys it. Positions are screen pixels used directly as
 * world coordinates.
 */
#include "src/game/FlyCoin.h"

#include "engine/core/Device.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Random.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Tween.h"
#include "src/game/ShowSprite.h"

#include <algorithm>

namespace Torvane::Game {

using Engine::Ease;
using Engine::Quaternion;
using Engine::Random;
using Engine::Tween;
using Engine::Vector3;

void FlyCoin::InitFlyCoin(std::string symbol) {
    _symbol = std::move(symbol);
    const Engine::Device& device = Engine::Device::Current();
    const int w = device.ScreenWidth();
    const int h = device.ScreenHeight();
    // Places on the screen are worked out in whole pixels, the divisions rounding down.
    auto pixel = [](int x, int y) { return Vector3{static_cast<float>(x), static_cast<float>(y), 0}; };
    // On a 1080 by 1920 screen the spread is 360 by 96 pixels either way, around a burst centre of
    // (540, 960).
    const int spreadX = w / 3;
    const int spreadY = h / 20;
    const float dx = Random::Range(-static_cast<float>(spreadX), static_cast<float>(spreadX));
    const float dy = Random::Range(-static_cast<float>(spreadY), static_cast<float>(spreadY));

    Engine::Transform& transform = GetTransform();
    // Multiplying before dividing matters with integers: 1920 * 40 / 100 is 768, while 40 / 100
    // alone would be 0.
    transform.SetPosition(pixel(w / 2, h * 40 / 100));
    transform.SetRotation(Quaternion::Euler(0, 0, static_cast<float>(Random::Range(-180, 180))));

    const auto found = std::find(kSymbols.begin(), kSymbols.end(), _symbol);
    // An unknown symbol flies to the origin and keeps the sprite it has.
    if (found == kSymbols.end()) {
        _targetPos = Vector3::Zero();
    } else {
        _targetPos = _symbol == kCoinSymbol ? pixel(w / 2, h * 90 / 100) : pixel(w / 4, h * 85 / 100);
        if (const auto renderer = GetGameObject().GetComponent<Engine::SpriteRenderer>()) {
            // The symbol's position picks the sprite, so sprites must follow the order of
            // kSymbols.
            ShowSprite(*renderer, sprites[static_cast<std::size_t>(found - kSymbols.begin())]);
        }
    }

    const Vector3 burst = pixel(w / 2, h * 50 / 100) + Vector3{dx, dy, 0};
    // Tweens die with the coin, so their callbacks never outlive it.
    Tween::Move(transform, burst, kBurstSeconds).SetEase(Ease::Linear).OnComplete([this] { FlyToTarget(); });
}

// Three tweens run together, but only the move's end destroys the coin.
void FlyCoin::FlyToTarget() {
    Engine::Transform& transform = GetTransform();
    Tween::Rotate(transform, Quaternion::Identity(), kFlightSeconds).SetEase(Ease::InQuad);
    Tween::Scale(transform, transform.LocalScale() * 0.5f, kShrinkSeconds).SetEase(Ease::InQuad);
    Tween::Move(transform, _targetPos, kFlightSeconds).SetEase(Ease::InQuad).OnComplete([this] {
        Engine::GameObject::Destroy(GetGameObject());
    });
}

}  // namespace Torvane::Game
