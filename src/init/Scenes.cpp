/*
 * Declares to the engine which scenes and screens the client has and how the login and home scenes
 * are built. Register only stores builders under names; a builder runs later, when its scene is
 * loaded, and adds a camera object and a page object. The game scene registers itself through its
 * own class.
 */
#include "src/init/Scenes.h"

#include "engine/scene/AudioSource.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "src/game/scene/GameScene.h"
#include "src/localization/LocalizedViews.h"
#include "src/ui/custom_controls/CustomControls.h"
#include "src/ui/pages/HomePage.h"
#include "src/ui/pages/LoginPage.h"
#include "src/ui/pages/ScreenCatalog.h"
#include "src/ui/screens/miner/MinerScreens.h"
#include "src/ui/screens/mission/MissionScreens.h"
#include "src/ui/screens/profile/MineScreen.h"
#include "src/ui/screens/shop/ShopScreen.h"
#include "src/ui/screens/team/TeamScreens.h"
#include "src/ui/screens/wallet/WalletScreens.h"

#include <string>

namespace Torvane::Init {
namespace {

using Engine::Scene;

// The camera of a scene that is all page: nothing to look at, only the audio source.
void BuildMainCamera(Scene& scene) {
    const auto camera = scene.CreateObject(std::string(Engine::Camera::kMainCameraName));
    camera->SetTag(std::string(Engine::Camera::kMainCameraTag));
    camera->AddComponent<Engine::Camera>();
    camera->AddComponent<Engine::AudioSource>();
}

// P is the page component. All pages share one object name, so a scene should hold a single page.
template <class P>
void BuildPage(Scene& scene, std::string_view viewKey) {
    const auto page = scene.CreateObject(std::string(UI::Page::kObjectName));
    // The document goes on before the page component: AddDocument builds and translates the
    // element tree at once, so P joins an object whose elements already exist in the current
    // language.
    Localization::AddDocument(*page, std::string(viewKey));
    page->AddComponent<P>();
}

}  // namespace

std::string_view Scenes::FirstScene() { return UI::LoginPage::kSceneName; }

void Scenes::Register(Engine::SceneManager& scenes) {
    // Custom elements come first, because a view file that uses one can be built only once its
    // type is known.
    UI::CustomControls::RegisterCustomControls();
    UI::MinerScreens::Register();
    UI::WalletScreens::Register();
    UI::TeamScreens::Register();
    UI::MissionScreens::Register();
    scenes.RegisterScene(std::string(UI::LoginPage::kSceneName), BuildLoginScene);
    scenes.RegisterScene(std::string(UI::HomePage::kSceneName), BuildHomeScene);
    Game::GameScene::Register(scenes);
    // These two screens have no group class with a Register of its own, so they enter the
    // catalogue here. The shop is listed under its view key and the mine screen under its screen
    // name.
    UI::ScreenCatalog::Register<UI::ShopScreen>(std::string(UI::ShopScreen::kViewKey));
    UI::ScreenCatalog::Register<UI::MineScreen>(std::string(UI::MineScreen::kScreenName));
}

void Scenes::BuildLoginScene(Scene& scene) {
    BuildMainCamera(scene);
    BuildPage<UI::LoginPage>(scene, UI::LoginPage::kViewKey);
}

void Scenes::BuildHomeScene(Scene& scene) {
    BuildMainCamera(scene);
    BuildPage<UI::HomePage>(scene, UI::HomePage::kViewKey);
}

}  // namespace Torvane::Init
