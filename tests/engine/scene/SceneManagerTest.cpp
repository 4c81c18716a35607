/*
 * Checks how SceneManager swaps scenes, builds prefabs and tears down its last scene. LoadScene
 * only records a request; the running frame finishes in the old scene, which is then destroyed and
 * replaced by the newly built one. Probes in the built scenes write their callbacks with frame
 * numbers to the fixture's journal, while a subscription collects the names of loaded scenes, so
 * the tests can compare exact orders of events.
 */
#include "engine/scene/SceneManager.h"
#include "tests/engine/scene/SceneFixture.h"

#include <stdexcept>

namespace Torvane::Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Testing::NearVector;
using Testing::Probe;

class SceneManagerTest : public Testing::SceneFixture {
protected:
    SceneManagerTest() {
        for (const char* name : {"LoginScene", "HomeScene"}) {
            // The builder runs later, when the scene is loaded, so it copies the name pointer,
            // which stays valid because it points to a string literal.
            scenes().RegisterScene(name, [this, name](Scene& built) {
                built.CreateObject("UIDocument")->AddComponent<Probe>(journal, name);
            });
        }
        loaded = scenes().OnSceneLoaded.Subscribe([this](Scene& scene) { loads.push_back(scene.Name()); });
    }

    std::vector<std::string> loads;
    // Declared after loads, so it is destroyed before the list its callback writes to.
    Subscription loaded;
};

TEST_F(SceneManagerTest, LoadSceneReplacesTheSceneAtTheEndOfTheFrame) {
    scenes().LoadScene("LoginScene");
    EXPECT_EQ(scene().Name(), "");
    loop().RunFrame();
    EXPECT_EQ(scene().Name(), "LoginScene");
    EXPECT_THAT(loads, ElementsAre("LoginScene"));
    // Holding the object keeps it alive past its scene, so that IsDestroyed can still be asked
    // after the swap.
    auto login = scene().Find("UIDocument");
    ASSERT_NE(login, nullptr);

    loop().RunFrame();
    scenes().LoadScene("LoginScene");
    scenes().LoadScene("HomeScene");  // the last request of a frame wins
    // The scene was built at the end of frame 1, so its first callbacks come in frame 2, and
    // neither request has touched it yet.
    EXPECT_THAT(journal, ElementsAre("LoginScene.Start@2", "LoginScene.Update@2", "LoginScene.LateUpdate@2"));
    journal.clear();
    loop().RunFrame();

    // Frame 3 still runs in full on the old scene, and OnDestroy comes after LateUpdate.
    EXPECT_THAT(journal, ElementsAre("LoginScene.Update@3", "LoginScene.LateUpdate@3", "LoginScene.OnDestroy@3"));
    EXPECT_TRUE(login->IsDestroyed());
    EXPECT_EQ(scene().Name(), "HomeScene");
    EXPECT_THAT(loads, ElementsAre("LoginScene", "HomeScene"));
    journal.clear();
    loop().RunFrame();
    EXPECT_THAT(journal, ElementsAre("HomeScene.Start@4", "HomeScene.Update@4", "HomeScene.LateUpdate@4"));

    // An unknown name is refused at the call itself, not at the end of the frame.
    EXPECT_THROW(scenes().LoadScene("GameSceen"), std::invalid_argument);
}

TEST_F(SceneManagerTest, ASceneThatFailsToBuildIsLoggedAndNotAnnounced) {
    scenes().RegisterScene("GameScene", [](Scene& built) {
        built.CreateObject("Player");
        throw std::runtime_error("no player template");
    });
    scenes().LoadScene("GameScene");
    loop().RunFrame();

    // The exception stays inside RunFrame and ends up in the log. The half-built scene is current
    // all the same, but its subscribers hear nothing.
    EXPECT_TRUE(LogContains("scene \"GameScene\" failed to build: no player template"));
    EXPECT_THAT(loads, IsEmpty());
    EXPECT_EQ(scene().Name(), "GameScene");
}

TEST_F(SceneManagerTest, InstantiateBuildsATemplateAtOnceWhereAsked) {
    scenes().RegisterPrefab("Barrel", [this](GameObject& barrel) {
        barrel.SetTag("Barrel");
        barrel.AddComponent<Probe>(journal, "barrel");
        scene().CreateObject("Body", &barrel)->GetTransform().SetLocalPosition({0, 1, 0});
    });
    auto canvas = Make("Canvas");
    canvas->GetTransform().SetPosition({100, 0, 0});
    // Uses up frame 1, so that the prefabs' Start is due in frame 2.
    loop().RunFrame();

    auto barrel = scenes().Instantiate("Barrel", {3, 3.85f, 180}, Quaternion::Euler(0, 90, 0));
    // The position given is a world one even under a parent: 540 less the canvas's 100 leaves a
    // local x of 440.
    auto coin = scenes().Instantiate("Barrel", {540, 768, 0}, Quaternion::Identity(), canvas.get());
    // Without a position the object sits at its parent's origin.
    auto local = scenes().Instantiate("Barrel", canvas.get());

    EXPECT_EQ(barrel->Name(), "Barrel");
    EXPECT_THAT(barrel->GetTransform().Position(), NearVector(Vector3(3, 3.85f, 180), 1e-4f));
    // The body is 1 above the barrel, and the turn about y leaves that offset alone: 3.85 + 1 =
    // 4.85.
    EXPECT_THAT(barrel->GetChild(0).GetTransform().Position(), NearVector(Vector3(3, 4.85f, 180), 1e-4f));
    EXPECT_THAT(coin->GetTransform().LocalPosition(), NearVector(Vector3(440, 768, 0), 1e-3f));
    EXPECT_THAT(local->GetTransform().Position(), NearVector(Vector3(100, 0, 0), 1e-4f));
    // Both coin and local match this path; the one created first is found.
    EXPECT_EQ(scene().Find("Canvas/Barrel"), coin);
    EXPECT_EQ(scene().FindObjectsWithTag("Barrel").size(), 3u);
    // Objects and tags are there at once, but Start waits for the next frame.
    EXPECT_THAT(journal, IsEmpty());
    loop().RunFrame();
    EXPECT_EQ(journal.front(), "barrel.Start@2");

    EXPECT_THROW(scenes().Instantiate("Barel"), std::invalid_argument);
    GameObject::Destroy(*canvas);
    // A destroyed parent is refused at once, though canvas still holds the object.
    EXPECT_THROW(scenes().Instantiate("Barrel", canvas.get()), std::logic_error);
}

// Looks for another object when it goes, as a page unsubscribing from the game controller does.
class Page : public Component {
public:
    explicit Page(bool& foundController) : _foundController(foundController) {}

protected:
    void OnDestroy() override {
        _foundController = SceneManager::Current().CurrentScene().Find("GameController") != nullptr;
    }

private:
    bool& _foundController;
};

// Built on EngineTest rather than SceneFixture, so that the test itself owns the manager and
// decides when it goes.
class SceneManagerTeardownTest : public Testing::EngineTest {};

TEST_F(SceneManagerTeardownTest, TheLastSceneIsTornDownWhileItIsStillCurrent) {
    bool foundController = false;
    auto scenes = std::make_unique<SceneManager>();
    // The page is created before the controller it looks for. The flag starts false, so it turns
    // true only if OnDestroy ran while the manager and its scene could still be reached.
    scenes->CurrentScene().CreateObject("UIDocument")->AddComponent<Page>(foundController);
    scenes->CurrentScene().CreateObject("GameController");
    scenes.reset();
    EXPECT_TRUE(foundController);
}

}  // namespace
}  // namespace Torvane::Engine
