/*
 * Sets up what the client UI tests share: registered custom controls, two empty scenes, and audio
 * that reads from a folder under the test's directory and plays into a recording backend. A page
 * is an object with a UI document in whichever scene is current, so a scene has to be loaded
 * before a page is added, and a page added before ScenePanel or Tap is used.
 */
#include "tests/client/ui/ClientUiTest.h"

#include "engine/scene/Scene.h"
#include "engine/ui/UIDocument.h"
#include "src/localization/LocalizedViews.h"
#include "src/ui/custom_controls/CustomControls.h"
#include "src/ui/custom_controls/TutorialManger.h"

#include <fstream>

namespace Torvane::Testing {

using namespace Engine::UI;

ClientUiTest::ClientUiTest() : library(std::filesystem::path(TORVANE_ASSETS_DIR) / "../tests/client/ui/fixtures") {
    UI::CustomControls::RegisterCustomControls();
    scenes.RegisterScene("HomeScene", [](Engine::Scene&) {});
    scenes.RegisterScene("LoginScene", [](Engine::Scene&) {});
    // AddSound opens its file without creating folders, and an ofstream reports nothing when its
    // folder is missing, so the folder has to exist from the start.
    std::filesystem::create_directories(directory / "assets" / "sounds");
    // `_backend` has no initialiser, so AudioPlayed depends on this call to set it.
    _audio = std::make_unique<Engine::Audio>(directory / "assets", RecordingBackend(_backend));
}

ClientUiTest::~ClientUiTest() { UI::CustomControls::TutorialManger::ResetForTests(); }

std::shared_ptr<TemplateContainer> ClientUiTest::OpenHomePage() {
    scenes.LoadScene("HomeScene");
    loop().RunFrame();
    return AddPage("UIDocument");
}

std::shared_ptr<TemplateContainer> ClientUiTest::AddPage(const std::string& objectName, const std::string& viewKey) {
    return Localization::AddDocument(*scenes.CurrentScene().CreateObject(objectName), viewKey)->RootPointer();
}

Panel& ClientUiTest::ScenePanel() {
    auto panel = UIDocument::PanelOf(scenes.CurrentScene());
    if (!panel) {
        throw std::logic_error("the current scene has no UI document");
    }
    return *panel;
}

void ClientUiTest::Tap(const Element& element) {
    auto& panel = ScenePanel();
    // The centre is read from the element's bounds next; without a fresh layout the tap could land
    // where the element used to be.
    panel.Refresh();
    const Point centre = Centre(element.WorldBound());
    panel.PointerDown(centre);
    panel.PointerUp(centre);
}

void ClientUiTest::AddSound(const std::string& key) {
    std::ofstream(directory / "assets" / "sounds" / (key + ".wav"), std::ios::binary) << "RIFF";
}

}  // namespace Torvane::Testing
