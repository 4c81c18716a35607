#include "src/game/scene/GameScene.h"

#include "engine/scene/Animator.h"
#include "engine/scene/AudioSource.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TriggerVolume.h"
#include "engine/ui/UIDocument.h"
#include "src/game/CameraController.h"
#include "src/game/GameController.h"
#include "src/game/GunnerStats.h"
#include "src/game/Player.h"
#include "src/game/scene/AddSprite.h"
#include "src/game/scene/GameTemplates.h"
#include "src/localization/LocalizedViews.h"
#include "src/ui/pages/GamePage.h"

namespace Torvane::Game {
namespace {

using Engine::Quaternion;
using Engine::Scene;
using Engine::SpriteRenderer;
using Engine::Vector3;

constexpr float kLaneWoodHalfWidth = GameScene::kLaneWidth * GameScene::kLaneWoodShare / 2;
static_assert(GameScene::kLaneCentreX - kLaneWoodHalfWidth <=
                      GameController::kSpawnMinX - GameTemplates::kBarrelHalfSize &&
                  GameScene::kLaneCentreX + kLaneWoodHalfWidth >=
                      GameController::kSpawnMaxX + GameTemplates::kBarrelHalfSize,
              "every barrel rolls between the rails");
static_assert(GameScene::kGunnerHalfWidth < GameTemplates::kBulletRadius,
              "a barrel that reaches the gunner can be shot from where it stands");

// The ground from behind the player to past where the barrels come from.
void BuildLane(Scene& scene) {
    const auto lane = scene.CreateObject("Lane");
    lane->GetTransform().SetPosition({GameScene::kLaneCentreX, 0, 85});
    lane->GetTransform().SetRotation(Quaternion::Euler(90, 0, 0));
    AddSprite(*lane, "bg-game-lane", {GameScene::kLaneWidth, 210}, Engine::Color::White(),
              SpriteRenderer::Facing::Flat);
}

void BuildGameController(Scene& scene) {
    const auto object = scene.CreateObject(std::string(GameController::kObjectName));
    const auto controller = object->AddComponent<GameController>();
    controller->barrelTemplates = {std::string(GameTemplates::kCoinBarrel), std::string(GameTemplates::kPropBarrel),
                                   std::string(GameTemplates::kTokenBarrel)};
    controller->flyCoinTemplate = GameTemplates::kFlyCoin;
}

constexpr float kCharacterAhead = 3;

// The gunner stands at the near end of the lane; its volume reaches up to where barrels roll.
void BuildPlayer(Scene& scene) {
    const auto object = scene.CreateObject(std::string(Player::kObjectName));
    object->AddComponent<Engine::TriggerVolume>(Vector3{GameScene::kGunnerHalfWidth, 3, 1}, Vector3{0, 3, 0});
    const auto player = object->AddComponent<Player>();
    for (int gunId = 1; gunId <= GameTemplates::kGunCount; ++gunId) {
        player->bulletTemplates.push_back(GameTemplates::BulletTemplate(gunId));
    }

    // Drawn where a barrel meets the gunner's volume, right behind the gun it holds.
    const auto character = scene.CreateObject("Character", object.get());
    character->GetTransform().SetLocalPosition({0, 2.5f, kCharacterAhead});
    character->AddComponent<Engine::Animator>();
    AddSprite(*character, "character", {3.5f, 5});

    // The gun's muzzle, at the top of its picture, is where the bullets leave.
    constexpr float kGunSize = 2.5f;
    const auto gun = scene.CreateObject("Gun", object.get());
    gun->GetTransform().SetLocalPosition({0, Player::kBulletHeight - kGunSize * 0.4f, Player::kBulletAhead});
    AddSprite(*gun, "gun-" + std::to_string(GunnerStats::Read().equipId), {kGunSize, kGunSize});
}

// Made after the player, so that in each frame it follows where the player has just moved.
void BuildMainCamera(Scene& scene) {
    const auto object = scene.CreateObject(std::string(Engine::Camera::kMainCameraName));
    object->SetTag(std::string(Engine::Camera::kMainCameraTag));
    object->GetTransform().SetPosition({0, 20, -18});
    object->GetTransform().SetRotation(Quaternion::Euler(25, 0, 0));
    object->AddComponent<Engine::Camera>()->fieldOfView = 60;
    object->AddComponent<Engine::AudioSource>();
    object->AddComponent<CameraController>();
}

// The heads-up display, the pause menu and the settlement, over the lane.
void BuildGamePage(Scene& scene) {
    const auto page = scene.CreateObject(std::string(UI::Page::kObjectName));
    Localization::AddDocument(*page, std::string(UI::GamePage::kViewKey));
    page->AddComponent<UI::GamePage>();
}

}  // namespace

void GameScene::Register(Engine::SceneManager& scenes) {
    GameTemplates::Register(scenes);
    scenes.RegisterScene(std::string(kName), Build);
}

void GameScene::Build(Scene& scene) {
    BuildLane(scene);
    BuildGameController(scene);
    BuildPlayer(scene);
    BuildMainCamera(scene);
    scene.CreateObject(std::string(GameController::kCanvasName));
    BuildGamePage(scene);
}

}  // namespace Torvane::Game
