/*
 * Signs the player in and moves on to the home scene. Start binds the buttons, then launches the
 * version check and the music as two separate tasks. A press goes to Login, which starts Loin only
 * once the privacy toggle is on. The Google branch first signs in with the identity service and
 * then goes through FederatedLogin, while the guest branch asks the server directly. Both paths,
 * like a stored token found by the version check, end in EnterHome; a step that fails returns
 * early and leaves the page as it was.
 */
#include "src/ui/pages/LoginPage.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "platform/Browser.h"
#include "src/data/DataManager.h"
#include "src/data/HttpApi.h"
#include "src/ui/custom_controls/Alert.h"
#include "src/ui/pages/HomePage.h"
#include "src/ui/pages/UpdateAlert.h"
#include "src/utils/UtilsFirebase.h"
#include "src/utils/UtilsPlayerPrefs.h"

#include <exception>
#include <optional>

namespace Torvane::UI {

using namespace Engine::UI;
using CustomControls::Alert;
using CustomControls::AlertAction;
using CustomControls::AlertOption;
using Data::DataManager;
using Data::HttpApi;
using Engine::Log;
using Model::LoginType;

void LoginPage::Start() {
    // This has to come first: OnClick and Part both dereference the root, which is null until it
    // is taken.
    TakeRoot();
    OnClick("GoogleLogin", [this] { Login(LoginType::Google); });
    OnClick("AppleLogin", [this] { Login(LoginType::Apple); });
    OnClick("GuestLogin", [this] { Login(LoginType::Guest); });
    OnClick("Terms", [this] { OpenSettingsPage("terms_url"); });
    OnClick("Privacy", [this] { OpenSettingsPage("privacy_url"); });
    // Only Google sign-in is offered.
    Part("AppleLogin")->Hide();
    Part("GuestLogin")->Hide();
    // Login and the agreement alert use the toggle without a null check. Part throws instead of
    // returning null, so the pointer is set once Start is past this line.
    _agreePrivacy = Part<Toggle>("AgreePrivacy");
    // Neither task awaits the other, so a slow sound load does not hold back the version check.
    Run(CheckVersion());
    Run(PlayMusic());
}

Engine::Task<void> LoginPage::PlayMusic() {
    // The coroutine's frame keeps this reference across the await, because a bare `this` would not
    // keep the page alive.
    const auto self = Engine::SharedFrom(this);
    // The button sound that Login plays is loaded here along with the music, and the music starts
    // only after the load has been awaited.
    std::vector<std::string> sounds{std::string(kMusic), std::string(kButtonSound)};
    co_await Audio().Load(std::move(sounds));
    // The sound-off preference belongs to the signed-in player's pages.
    Audio().PlayMusic(kMusic, false);
}

Engine::Task<void> LoginPage::CheckVersion() {
    const auto self = Engine::SharedFrom(this);
    const auto result = co_await HttpApi::CheckVersion(Root());
    if (!result) {
        co_return;
    }
    if (result->HasNewVersion) {
        // Even with a stored login the player stays here: an offered update is seen first.
        UpdateAlert::Show(Root(), result->Version);
        co_return;
    }
    // A missing token and an empty one both count as no stored login, and the page then waits for
    // a button press.
    const auto token = DataManager::Instance().GetToken();
    if (token && !token->empty()) {
        EnterHome();
    }
}

void LoginPage::Login(LoginType type) {
    Audio().Play(kButtonSound);
    // The toggle is read at each press, so switching it off again brings the question back.
    if (_agreePrivacy->Value()) {
        Run(Loin(type));
    } else {
        AskForPrivacyAgreement(type);
    }
}

// The callback carries the type of the pressed button, so agreeing continues that same sign-in
// without a second press.
void LoginPage::AskForPrivacyAgreement(LoginType type) {
    Alert::ShowAlert(Root(), AlertOption{.MaskAlpha = kAlertMaskAlpha,
                                         .Title = "TIPS",
                                         .Content = "Please agree to the privacy policy first.",
                                         .ConfirmButtonText = "AGREE",
                                         .CancelButtonText = "DECLINE",
                                         .ShowCloseButton = true,
                                         .ConfirmCallback = [this, type](AlertAction action, Alert& alert) {
                                             alert.Close();
                                             if (action == AlertAction::Cancel) {
                                                 Log::Info("Cancel");
                                                 return;
                                             }
                                             // With the toggle set before the sign-in starts, a
                                             // retry after a failure does not ask again.
                                             _agreePrivacy->SetValue(true);
                                             Run(Loin(type));
                                         }});
}

Engine::Task<void> LoginPage::Loin(LoginType type) {
    const auto self = Engine::SharedFrom(this);
    switch (type) {
        case LoginType::Guest: {
            const auto login = co_await HttpApi::GuestLogin(Root());
            if (login) {
                EnterHome();
            }
            co_return;
        }
        // The callback holds the root itself and not the page, so showing the alert needs no
        // member of the page.
        case LoginType::Google: {
            // The wrapper has logged why.
            const auto failed = [root = Root()](const std::exception&) {
                Alert::ShowAlert(root,
                                 AlertOption{.MaskAlpha = kAlertMaskAlpha,
                                             .Title = "TIPS",
                                             .Content = "Login failed. Please check your network connection.",
                                             .ConfirmButtonText = "OK",
                                             .ConfirmCallback = [](AlertAction, Alert& alert) { alert.Close(); }});
            };
            // Declared outside the try block because the check after it still needs the value.
            std::optional<std::string> googleToken;
            try {
                googleToken = co_await Utils::UtilsFirebase::Instance().GoogleLogin(failed);
            } catch (const std::exception& error) {
                // The identity service turned the account down; the player may try again.
                Log::Error(std::string("the identity service refused the sign-in: ") + error.what());
                co_return;
            }
            // The Google token only shows that the sign-in went through. It is not sent anywhere
            // from here: FederatedLogin fetches the ID token that it posts.
            if (!googleToken || googleToken->empty()) {
                co_return;
            }
            co_await FederatedLogin();
            co_return;
        }
        case LoginType::Apple: co_await FederatedLogin(); co_return;
    }
}

Engine::Task<void> LoginPage::FederatedLogin() {
    const auto self = Engine::SharedFrom(this);
    std::string idToken;
    try {
        idToken = co_await Utils::UtilsFirebase::Instance().GetToken();
    } catch (const std::exception& error) {
        Log::Error(std::string("no ID token of the identity service: ") + error.what());
        co_return;
    }
    if (idToken.empty()) {
        co_return;
    }
    HttpApi::Json body{{"id_token", idToken}};
    // The link that opened the app goes with every federated login, as the text of {"url": link}.
    if (const auto link = Utils::UtilsPlayerPrefs::GetString(Utils::UtilsFirebase::kDynamicLinkPreference);
        link && !link->empty()) {
        // The inner object is dumped to text, so the server receives "dynamic_link" as a string
        // that contains JSON, not as a nested object. Without a stored link the field is left out
        // altogether.
        body["dynamic_link"] = HttpApi::Json{{"url", *link}}.dump();
    }
    const auto login = co_await HttpApi::FireBaseLogin(std::move(body), Root());
    if (login) {
        EnterHome();
    }
}

// `setting` is a key such as "terms_url", not an address; the address is looked up in the settings
// at each press.
void LoginPage::OpenSettingsPage(std::string_view setting) const {
    Platform::Browser::Current().Open(Engine::Settings::Current().GetString(setting));
}

// The coroutines that call this touch no member of the page afterwards, so nothing in them depends
// on the page outliving the scene change.
void LoginPage::EnterHome() { Engine::SceneManager::Current().LoadScene(HomePage::kSceneName); }

}  // namespace Torvane::UI
