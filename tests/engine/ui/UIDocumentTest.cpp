/*
 * Checks how documents attach to the panel of their scene. Documents built in one scene share a
 * panel and stack in creation order, destroying an object takes its document's root out of that
 * panel, and loading another scene lets the panel go. The tests go through a SceneManager and the
 * frame loop, so a change is looked at only after frames have run. The last fixture derives from
 * EngineTest directly and so has no view library, which makes asking for a root throw.
 */
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIDocument.h"
#include "tests/engine/ui/UiTest.h"

namespace Torvane::Engine::UI {
namespace {

class UIDocumentTest : public Testing::UiTest {
protected:
    SceneManager scenes;
};

TEST_F(UIDocumentTest, DocumentsOfASceneShareOnePanelAndStackInCreationOrder) {
    scenes.RegisterScene("Screens", [](Scene& scene) {
        scene.CreateObject("Below")->AddComponent<UIDocument>("Lower");
        scene.CreateObject("Above")->AddComponent<UIDocument>("Cover");
    });
    scenes.LoadScene("Screens");
    loop().RunFrames(2);

    auto& scene = scenes.CurrentScene();
    auto below = scene.Find("Below")->GetComponent<UIDocument>();
    auto above = scene.Find("Above")->GetComponent<UIDocument>();
    auto panelOfScene = UIDocument::PanelOf(scene);
    ASSERT_NE(panelOfScene, nullptr);
    EXPECT_EQ(&below->GetPanel(), panelOfScene.get());
    EXPECT_EQ(&above->GetPanel(), panelOfScene.get());
    EXPECT_EQ(panelOfScene->Root().IndexOf(below->Root()), 0);
    EXPECT_EQ(panelOfScene->Root().IndexOf(above->Root()), 1);

    // The cover takes the tap; once its object is gone the button below does.
    int clicks = 0;
    // The button belongs to the lower document, so clicks counts just the taps that get past
    // whatever lies above it.
    below->Root().Q<Button>("Target")->RegisterCallback<ClickEvent>([&](ClickEvent&) { ++clicks; });
    const Point centre = Centre(*below->Root().Q("Target"));
    panelOfScene->PointerDown(centre);
    panelOfScene->PointerUp(centre);
    EXPECT_EQ(clicks, 0);

    GameObject::Destroy(*scene.Find("Above"));
    loop().RunFrame();
    EXPECT_EQ(above->Root().Parent(), nullptr);
    panelOfScene->PointerDown(centre);
    panelOfScene->PointerUp(centre);
    EXPECT_EQ(clicks, 1);

    // A document opened after another was closed and freed still goes on top.
    above.reset();
    // The lower document still holds index 0, so being on top means index 1 here.
    auto again = scene.CreateObject("Again")->AddComponent<UIDocument>("Cover");
    loop().RunFrame();
    EXPECT_EQ(panelOfScene->Root().IndexOf(again->Root()), 1);
}

TEST_F(UIDocumentTest, ThePanelGoesWithItsScene) {
    // Held weakly so the test does not keep the panel alive itself; the shared pointer PanelOf
    // returns ends with the statement that assigns it.
    std::weak_ptr<Panel> first;
    scenes.RegisterScene("One",
                         [](Scene& scene) { scene.CreateObject("UIDocument")->AddComponent<UIDocument>("Lower"); });
    scenes.RegisterScene("Two", [](Scene&) {});
    scenes.LoadScene("One");
    loop().RunFrames(2);
    first = UIDocument::PanelOf(scenes.CurrentScene());
    ASSERT_FALSE(first.expired());

    scenes.LoadScene("Two");
    loop().RunFrames(2);
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(UIDocument::PanelOf(scenes.CurrentScene()), nullptr);
}

class UIDocumentWithoutViewsTest : public Testing::EngineTest {
protected:
    SceneManager scenes;
};

TEST_F(UIDocumentWithoutViewsTest, DocumentThatCannotLoadItsViewStaysUnbuiltInsteadOfHalfMade) {
    auto object = scenes.CurrentScene().CreateObject("UIDocument");
    auto document = object->AddComponent<UIDocument>("HomePage");

    EXPECT_THROW(document->RootPointer(), std::logic_error);  // no view library to load from
    EXPECT_THROW(document->RootPointer(), std::logic_error);  // still, rather than a null root
}

}  // namespace
}  // namespace Torvane::Engine::UI
