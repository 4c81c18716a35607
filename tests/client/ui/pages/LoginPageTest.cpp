/*
 * Runs the login page in its real scene against a scripted game server, identity service and
 * browser, and checks where the player ends up. The fixture's constructor scripts a run in which
 * everything succeeds. A test first replaces the answers or stored preferences it cares about,
 * then calls Enter, because the page starts and asks for the version during that call. Taps
 * follow, then a stretch of virtual time for replies and scene changes, and last the checks on
 * scene, alert, stored token and sent requests.
 */
#include "engine/ui/Toggle.h"
#include "src/data/DataManager.h"
#include "src/ui/pages/LoginPage.h"
#include "src/utils/UtilsPlayerPrefs.h"
#include "tests/client/ui/pages/PageTest.h"

#include <gmock/gmock.h>

namespace Torvane::UI {
namespace {

using namespace Engine::UI;
using ::testing::ElementsAre;
using Testing::PageTest;

class LoginPageTest : public PageTest {
protected:
    // The two ID tokens differ on purpose: the Google account carries "google-id-token" and the
    // identity service hands out "identity-id-token", so a test can tell from the request which
    // one the page sent.
    LoginPageTest() {
        Answer("/api/v1/config/check_app_version", VersionReply(false));
        Answer("/api/v1/login/firebase", {{"token", "tk-new"}, {"expire_at", 0}, {"user_id", 7}});
        AnswerHomeLoads(PlayerRecord(0, 60, 10));
        identity.PushSignIn({.subject = "ada", .displayName = "Ada", .email = "", .idToken = "google-id-token"});
        identity.SetIdToken("identity-id-token");
    }

    Toggle& AgreePrivacy() { return *Find<Toggle>("AgreePrivacy"); }
    // Reads the preferences directly, so the tests see what was persisted under "token".
    std::optional<std::string> StoredToken() { return Utils::UtilsPlayerPrefs::GetString("token"); }
};

TEST_F(LoginPageTest, TheVersionCheckDecidesWhetherAStoredLoginEntersByItself) {
    struct Case {
        const char* name;
        bool storedToken;
        std::optional<int> offeredUpdateType;  // nothing: no newer version
        bool checkFails;
        const char* scene;
        bool closeCross;
    };
    // A stored login reaches HomeScene by itself when the check succeeds and offers nothing. A
    // failed check or an offered update keeps the player on LoginScene even with a token.
    const Case cases[] = {
        {"stored login", true, std::nullopt, false, "HomeScene", false},
        {"no login", false, std::nullopt, false, "LoginScene", false},
        {"stored login, failed check", true, std::nullopt, true, "LoginScene", false},
        {"stored login, optional update", true, 1, false, "LoginScene", true},
        {"forced update", false, 2, false, "LoginScene", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one fixture, so the token left by the row before has to go first.
        Data::DataManager::Instance().DelteToken();
        if (c.storedToken) {
            StoreToken();
        }
        if (c.checkFails) {
            Refuse("/api/v1/config/check_app_version", 1004, "The server failed");
        } else {
            // Rows without an offer still send update type 1 beside a false has_new_version, so
            // the first row also shows that the type alone does not hold the player back.
            Answer("/api/v1/config/check_app_version",
                   VersionReply(c.offeredUpdateType.has_value(), c.offeredUpdateType.value_or(1)));
        }
        Enter("LoginScene");
        EXPECT_EQ(SceneName(), c.scene);
        // Type 1 must show the cross and type 2 must hide it.
        if (c.offeredUpdateType) {
            EXPECT_EQ(AlertText(), "New Version Available / Faster barrels");
            EXPECT_EQ(Shown(*TopAlert()->Q("CloseButton")), c.closeCross);
        }
    }
}

TEST_F(LoginPageTest, AnOptionalUpdateDismissedWithTheCrossStillLeavesThePlayerToSignIn) {
    StoreToken();
    Answer("/api/v1/config/check_app_version", VersionReply(true, 1));
    Enter("LoginScene");
    TapAlert("ConfirmButton");
    EXPECT_THAT(browser.OpenedAddresses(), ElementsAre("https://torvane.test/download"));
    EXPECT_TRUE(TopAlert()) << "UPDATE leaves the alert open";
    TapAlert("CloseButton");
    // Leaves time for an unwanted automatic entry, which the stored token would otherwise allow.
    RunSeconds(5);
    EXPECT_EQ(TopAlert(), nullptr);
    EXPECT_EQ(SceneName(), "LoginScene");
}

TEST_F(LoginPageTest, SigningInNeedsTheAgreementAndDecliningSignsNobodyIn) {
    Enter("LoginScene");
    EXPECT_FALSE(AgreePrivacy().Value());
    EXPECT_FALSE(Shown(*Find("AppleLogin")));
    EXPECT_FALSE(Shown(*Find("GuestLogin")));

    // The declined attempt must not reach the identity service, so the scripted account is still
    // queued for the second tap.
    Tap("GoogleLogin");
    EXPECT_EQ(AlertText(), "TIPS / Please agree to the privacy policy first.");
    EXPECT_TRUE(Shown(*TopAlert()->Q("CloseButton")));
    TapAlert("CancelButton");
    RunSeconds(0.5);
    EXPECT_EQ(TopAlert(), nullptr);
    EXPECT_FALSE(AgreePrivacy().Value());
    EXPECT_EQ(identity.SignInCount(), 0);
    EXPECT_TRUE(LogContains("Cancel"));

    Tap("GoogleLogin");
    // Confirming ticks the toggle and carries on with the sign-in, with no further tap on
    // GoogleLogin.
    TapAlert("ConfirmButton");
    EXPECT_TRUE(AgreePrivacy().Value());
    RunSeconds(0.5);
    EXPECT_EQ(Sent("/api/v1/login/firebase").dump(), R"({"id_token":"identity-id-token"})");
    EXPECT_EQ(StoredToken(), "tk-new");
    EXPECT_EQ(SceneName(), "HomeScene");
    // Four taps were made by now, yet the count is 2, so not all of them play this sound.
    EXPECT_EQ(OneShots("btn-ok"), 2);
}

TEST_F(LoginPageTest, AStoredLinkTravelsAsTheJsonTextOfAnObjectWithItsUrlWhateverItHolds) {
    // The quote and the backslash need escaping in JSON; a link pasted unescaped between quotes
    // would not parse below.
    const std::string link = R"(https://torvane.test/invite?code=AB"C\D)";
    Utils::UtilsPlayerPrefs::SetString("DynamicLink", link);
    Enter("LoginScene");
    Tap("AgreePrivacy");
    Tap("GoogleLogin");
    RunSeconds(0.5);
    const Json sent = Sent("/api/v1/login/firebase");
    ASSERT_TRUE(sent.contains("dynamic_link"));
    // The parameter is itself a string of JSON, hence the second parse.
    EXPECT_EQ(Json::parse(sent["dynamic_link"].get<std::string>()), (Json{{"url", link}}));
    EXPECT_EQ(Utils::UtilsPlayerPrefs::GetString("DynamicLink"), link) << "the link is sent again next time";
}

TEST_F(LoginPageTest, AFailedGoogleSignInSaysSoAndARefusedOneEndsQuietly) {
    Enter("LoginScene");
    Tap("AgreePrivacy");
    identity.PushSignInError(std::make_exception_ptr(Platform::SignInCancelled("the picker was closed")));
    identity.PushSignInError(std::make_exception_ptr(Platform::SignInCancelled("the picker was closed")));
    // The first scripted sign-in (a good account) goes to the refused credential.
    identity.RefuseCredentials("the credential was revoked");
    // The refused credential stops the login before the game server is asked, without an alert.
    Tap("GoogleLogin");
    RunSeconds(0.5);
    EXPECT_EQ(TopAlert(), nullptr);
    EXPECT_EQ(RequestCount("/api/v1/login/firebase"), 0);

    // This attempt meets the queued cancellations and must show the alert, again without a request
    // to the server.
    Tap("GoogleLogin");
    RunSeconds(0.5);
    EXPECT_EQ(AlertText(), "TIPS / Login failed. Please check your network connection.");
    TapAlert("ConfirmButton");
    EXPECT_EQ(TopAlert(), nullptr);
    EXPECT_EQ(SceneName(), "LoginScene");
    EXPECT_EQ(RequestCount("/api/v1/login/firebase"), 0);
}

TEST_F(LoginPageTest, ARefusedFederatedLoginLeavesThePlayerOnThePageWithTheServersMessage) {
    // Takes the place of the constructor's accepted answer, so the alert text below has to come
    // from this reply.
    Refuse("/api/v1/login/firebase", 1008, "The ID token has expired");
    Enter("LoginScene");
    Tap("AgreePrivacy");
    Tap("GoogleLogin");
    RunSeconds(0.5);
    EXPECT_EQ(AlertText(), "TIPS / The ID token has expired");
    EXPECT_EQ(SceneName(), "LoginScene");
    EXPECT_EQ(StoredToken(), "");
}

TEST_F(LoginPageTest, TheGuestLoginStoresItsTokenAndEntersTheHomeScene) {
    Answer("/api/v1/login/anonymous", {{"token", "tk-guest"}, {"expire_at", 0}, {"user_id", 8}});
    Enter("LoginScene");
    // GuestLogin is not shown on this page, so the test calls Login on the component instead of
    // tapping. The agreement is set beforehand so that no consent question can stand in the way.
    const auto page = scenes.CurrentScene().Find("UIDocument")->GetComponent<LoginPage>();
    AgreePrivacy().SetValue(true);
    page->Login(Model::LoginType::Guest);
    RunSeconds(0.5);
    EXPECT_EQ(StoredToken(), "tk-guest");
    EXPECT_EQ(SceneName(), "HomeScene");
}

TEST_F(LoginPageTest, TheTermsAndPrivacyLinksOpenTheirPagesInTheBrowser) {
    Enter("LoginScene");
    Tap("Terms");
    Tap("Privacy");
    // ElementsAre also checks order and number: terms first, privacy second, nothing else opened.
    EXPECT_THAT(browser.OpenedAddresses(),
                ElementsAre(settings.GetString("terms_url"), settings.GetString("privacy_url")));
}

}  // namespace
}  // namespace Torvane::UI
