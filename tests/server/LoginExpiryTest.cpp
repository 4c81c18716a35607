/*
 * Follows a login that grows too old on the server through to the client's reaction. The fixture
 * builds a home scene with an empty screen, and the test passes that screen to the API calls so
 * that the error alert appears on it. Tapping the alert's button then has to clear the token and
 * change the scene.
 */
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIDocument.h"
#include "engine/ui/ViewLibrary.h"
#include "src/data/DataManager.h"
#include "src/data/HttpApi.h"
#include "src/ui/custom_controls/CustomControls.h"
#include "src/ui/custom_controls/TutorialManger.h"
#include "tests/server/DevServerClientTest.h"

#include <gmock/gmock.h>

namespace Torvane::Testing {
namespace {

using Data::DataManager;
using Data::HttpApi;

// A stored login that the server no longer accepts, met by a screen of the home scene.
class LoginExpiryTest : public DevServerClientTest {
protected:
    LoginExpiryTest() {
        UI::CustomControls::RegisterCustomControls();
        scenes.RegisterScene("HomeScene", [](Engine::Scene&) {});
        scenes.RegisterScene("LoginScene", [](Engine::Scene&) {});
        scenes.LoadScene("HomeScene");
        // The frame runs before the screen is made, so that the screen belongs to the loaded
        // HomeScene.
        loop().RunFrame();
        screen =
            scenes.CurrentScene().CreateObject("UIDocument")->AddComponent<Engine::UI::UIDocument>()->RootPointer();
    }
    // Clears the state that outlives a single test.
    ~LoginExpiryTest() override { UI::CustomControls::TutorialManger::ResetForTests(); }

    void Tap(const Engine::UI::Element& element) {
        auto panel = Engine::UI::UIDocument::PanelOf(scenes.CurrentScene());
        // The bounds are read only after the refresh, since an alert just added may not have been
        // laid out yet.
        panel->Refresh();
        const Engine::UI::Point centre = Engine::UI::Centre(element.WorldBound());
        panel->PointerDown(centre);
        panel->PointerUp(centre);
    }

    Engine::UI::ViewLibrary views;
    Engine::SceneManager scenes;
    std::shared_ptr<Engine::UI::Element> screen;
};

TEST_F(LoginExpiryTest, AnExpiredLoginTokenGets1000AndOkTakesThePlayerBackToTheLoginScene) {
    auto login = HttpApi::GuestLogin(nullptr);
    ASSERT_TRUE(Await(login).has_value());
    // The same call succeeds first, so the later refusal can only come from the token's age.
    auto fresh = HttpApi::UserInfo(screen);
    ASSERT_TRUE(Await(fresh).has_value());
    const auto account = DataManager::Instance().UserData.Get();

    AgeServer(31 * 24 * 3600.0);
    auto expired = HttpApi::UserInfo(screen);

    EXPECT_EQ(Await(expired), std::nullopt);
    EXPECT_EQ(LastErrorCode(), HttpApi::kTokenInvalidCode);
    // The refused call leaves the account data as it was.
    EXPECT_EQ(DataManager::Instance().UserData.Get(), account);
    auto confirm = screen->Q("ConfirmButton");
    ASSERT_NE(confirm, nullptr) << "the standard error alert is over the screen";
    EXPECT_EQ(screen->Q<Engine::UI::Label>("Title")->Text(), "TIPS");
    EXPECT_NE(DataManager::Instance().GetToken(), "") << "the token stays until the player confirms";

    Tap(*confirm);
    // The scene change asked for by the tap takes effect in this frame.
    loop().RunFrame();

    EXPECT_EQ(DataManager::Instance().GetToken(), "");
    EXPECT_EQ(scenes.CurrentScene().Name(), "LoginScene");
}

}  // namespace
}  // namespace Torvane::Testing
