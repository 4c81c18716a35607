#include "src/game/GameController.h"

#include "engine/audio/Audio.h"
#include "engine/core/Awaitables.h"
#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Tween.h"
#include "src/data/DataManager.h"
#include "src/game/Barrel.h"
#include "src/game/FlyCoin.h"
#include "src/game/GunnerStats.h"
#include "src/game/Player.h"

#include <exception>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace Torvane::Game {

using Engine::GameObject;
using Engine::Log;
using Model::PropType;

namespace {

std::string ToText(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

}  // namespace

void GameController::Start() {
    _difficulty = GunnerStats::Read().rateLevel;
    _levelCheckedFrame = Engine::Loop::Current().GetTime().FrameCount();
    try {
        _gameParam = Data::DataManager::Instance().GetGameParam();
    } catch (const std::exception& error) {
        // The player still stands in the lane; the pause menu leads home.
        Log::Error(std::string("the game cannot start without its parameters: ") + error.what());
        return;
    }
    const auto player = GetGameObject().GetScene()->Find(Player::kObjectName);
    const auto gunner = player ? player->GetComponent<Player>() : nullptr;
    if (gunner) {
        _playerDead = gunner->OnPlayerDead.Subscribe([this] {
            Engine::Loop::Current().GetScheduler().After(
                kGameOverDelaySeconds, [this] { GameOver(); }, Engine::TimeKind::Scaled, GetGameObject().Lifetime());
        });
    } else {
        Log::Warning("the game scene has no \"" + std::string(Player::kObjectName) + "\"; the game cannot end");
    }
    GetGameObject().Run(LoadSoundsAndSpawn());
}

Engine::Task<void> GameController::LoadSoundsAndSpawn() {
    const auto self = Engine::SharedFrom(this);
    _barrelBreakSound = co_await Engine::Audio::LoadClip(std::string(kBarrelBreakSound));
    _barrelHitSound = co_await Engine::Audio::LoadClip(std::string(kBarrelHitSound));
    _coinSound = co_await Engine::Audio::LoadClip(std::string(kCoinSound));
    if (const auto camera = Engine::Camera::Main()) {
        _audioSource = camera->GetGameObject().GetComponent<Engine::AudioSource>();
    }
    while (true) {
        SpawnBarrel(_gameParam->GetBarrelReward(_difficulty));
        // The level when the wait begins decides the wait.
        const float interval = _gameParam->GetBarrelSpawnInterval(_difficulty);
        Log::Info("barrel spawn interval: " + ToText(interval));
        if (!(interval > 0)) {
            // A negative rate would spawn without end in one frame: no more barrels instead.
            Log::Error("barrel spawn interval " + ToText(interval) + " at difficulty " + std::to_string(_difficulty) +
                       " is not positive; no more barrels come");
            co_return;
        }
        co_await Engine::Delay(interval);
    }
}

std::shared_ptr<Barrel> GameController::SpawnBarrel(const Model::BarrelReward& reward) {
    if (!_gameParam) {
        throw std::logic_error("a barrel needs the game's parameters, and this game has none (yet)");
    }
    const std::string symbol = reward.Symbol.value_or("");
    const std::string& name = !symbol.empty()                 ? barrelTemplates[2]
                              : reward.Prop != PropType::None ? barrelTemplates[1]
                                                              : barrelTemplates[0];
    const float x = _random.NextFloat(kSpawnMinX, kSpawnMaxX);
    const auto object =
        Engine::SceneManager::Current().Instantiate(name, {x, kSpawnY, kSpawnZ}, Engine::Quaternion::Identity());
    auto barrel = object->GetComponent<Barrel>();
    if (!barrel) {
        Log::Error("barrel template \"" + name + "\" makes no barrel");
        GameObject::Destroy(*object);
        return nullptr;
    }
    barrel->outOfCameraZ = kOutOfCameraZ;
    std::erase_if(_barrels, [](const SpawnedBarrel& spawned) {
        const auto earlier = spawned.object.lock();
        return !earlier || earlier->IsDestroyed();
    });
    _barrels.push_back({object, barrel->OnReward.Subscribe([this](std::int32_t coin, const std::string& symbol,
                                                                  float token, PropType prop, std::int64_t duration) {
                            OnBarrelReward(coin, symbol, token, prop, duration);
                        })});
    barrel->audioSource = _audioSource;
    barrel->breakSound = _barrelBreakSound;
    barrel->hitSound = _barrelHitSound;
    // One factor for both: a tougher barrel pays more.
    const float factor = _random.NextFloat(kMinPayoutFactor, kMaxPayoutFactor);
    barrel->InitBarrel(static_cast<std::int32_t>(factor * static_cast<float>(_gameParam->GetBarrelHealth(_difficulty))),
                       static_cast<std::int32_t>(factor * static_cast<float>(reward.Coin)), symbol, reward.Balance,
                       reward.Prop, reward.PropDuration, _gameParam->GetBarrelSpeed(_difficulty));
    return barrel;
}

void GameController::Update() {
    // Frames that pass while the game is paused bring no level nearer.
    const Engine::Time& time = Engine::Loop::Current().GetTime();
    if (time.TimeScale() == 0) {
        _levelCheckedFrame = time.FrameCount();
    }
}

void GameController::FixedUpdate() {
    if (!_gameParam) {
        return;
    }
    const std::int64_t framesPerLevel = kFramesPerSecond * _gameParam->DifficultyLevelUpInterval;
    const std::int64_t frame = Engine::Loop::Current().GetTime().FrameCount();
    const std::int64_t checkedUpTo = std::exchange(_levelCheckedFrame, frame);
    // A level rises in the physics step of a frame whose count is a multiple of framesPerLevel.
    // Not every frame has a step (0.02 s steps, 60 frames a second), and a pause or a slow frame
    // moves which ones do: a multiple that falls on a frame without a step counts at the next step,
    // and a frame with several steps counts once.
    if (framesPerLevel <= 0 || frame / framesPerLevel == checkedUpTo / framesPerLevel) {
        return;
    }
    ++_difficulty;
    Log::Info("difficulty level up: " + std::to_string(_difficulty));
}

void GameController::OnBarrelReward(std::int32_t coin, const std::string& symbol, float token, PropType prop,
                                    std::int64_t propDuration) {
    _coin += coin;
    ShowFlyCoins(symbol.empty() ? std::string(FlyCoin::kCoinSymbol) : symbol);
    if (!symbol.empty()) {
        _tokens[symbol] += token;
    }
    if (prop == PropType::Bomb) {
        BreakBarrelsByBomb();
    } else if (prop == PropType::Multi || prop == PropType::Scatter) {
        GiveToPlayer(prop, propDuration);
    }
    if (_audioSource) {
        _audioSource->PlayOneShot(_coinSound);
    }
    OnReward.Raise(_coin, _tokens);
}

void GameController::ShowFlyCoins(const std::string& symbol) {
    const auto canvas = GetGameObject().GetScene()->Find(kCanvasName);
    if (!canvas || flyCoinTemplate.empty()) {
        return;
    }
    const std::int64_t count = _random.NextInt(kMinFlyCoins, kMaxFlyCoins + 1);
    for (std::int64_t i = 0; i < count; ++i) {
        const auto object = Engine::SceneManager::Current().Instantiate(flyCoinTemplate, canvas.get());
        if (const auto coin = object->GetComponent<FlyCoin>()) {
            coin->InitFlyCoin(symbol);
        }
    }
}

void GameController::BreakBarrelsByBomb() {
    const bool pierceTokens = GunnerStats::Read().isChest;
    // Each barrel broken here pays through OnBarrelReward, so a bomb among them sets off its own
    // wave; barrels broken already are left alone.
    for (const auto& object : GetGameObject().GetScene()->FindObjectsWithTag(Barrel::kTag)) {
        const auto barrel = object->GetComponent<Barrel>();
        if (barrel && (pierceTokens || barrel->Symbol().empty())) {
            barrel->Break();
        }
    }
    if (const auto camera = Engine::Camera::Main()) {
        Engine::Tween::ShakePosition(camera->GetTransform(), 0.5, 1, 10, 90, true);
    }
    Engine::Device::Current().Vibrate();
}

void GameController::GiveToPlayer(PropType prop, std::int64_t duration) {
    const auto player = GetGameObject().GetScene()->Find(Player::kObjectName);
    if (const auto gunner = player ? player->GetComponent<Player>() : nullptr) {
        gunner->ReceiveProp(prop, duration);
    }
}

void GameController::GameOver() {
    Log::Info("GameOver");
    Engine::Time& time = Engine::Loop::Current().GetTime();
    // The listeners' own work runs paused; the game runs on afterwards, even if one of them fails.
    struct ResumeAfter {
        Engine::Time& time;
        ~ResumeAfter() { time.SetTimeScale(1); }
    } resume{time};
    time.SetTimeScale(0);
    OnGameOver.Raise(_coin, _tokens);
}

void GameController::OnDestroy() {
    _playerDead.Reset();
    _barrels.clear();
}

}  // namespace Torvane::Game
