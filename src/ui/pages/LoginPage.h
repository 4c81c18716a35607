#pragma once

#include "engine/core/Task.h"
#include "engine/ui/Toggle.h"
#include "src/model/LoginType.h"
#include "src/ui/pages/Page.h"

#include <memory>
#include <string_view>

namespace Torvane::UI {

// The page of "LoginScene", the first scene and the one the client returns to whenever the login
// token is missing or no longer valid. It checks for a newer client version, lets a player with a
// stored login straight through to the home scene, and otherwise signs the player in with a Google
// account through the identity service and the server's federated login. Every sign-in needs the
// player's agreement to the privacy policy.
class LoginPage : public Page {
public:
    static constexpr std::string_view kSceneName = "LoginScene";
    static constexpr std::string_view kViewKey = "LoginPage";
    static constexpr std::string_view kMusic = "home-bg";
    static constexpr std::string_view kButtonSound = "btn-ok";

    // Plays the button sound; signs in when the privacy toggle is on, else asks for the agreement.
    void Login(Model::LoginType type);

protected:
    void Start() override;

private:
    Engine::Task<void> PlayMusic();
    // A newer version is offered, else a stored login enters the home scene; a failed check leaves
    // the player to sign in by hand.
    Engine::Task<void> CheckVersion();
    void AskForPrivacyAgreement(Model::LoginType type);
    // The sign-in flow of one button press; a failed step leaves the player on the page.
    Engine::Task<void> Loin(Model::LoginType type);
    // The identity service's ID token, sent to the server's federated login.
    Engine::Task<void> FederatedLogin();
    void OpenSettingsPage(std::string_view setting) const;
    static void EnterHome();

    std::shared_ptr<Engine::UI::Toggle> _agreePrivacy;
};

}  // namespace Torvane::UI
