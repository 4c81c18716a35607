#pragma once

#include "engine/core/Event.h"
#include "engine/core/Task.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Torvane::Utils {

// The client's one contact with the identity service: the Google account sign-in, the identity
// service's ID token for the server's federated login, sign-out, and the deep link the app was
// opened through (kept in the encrypted preference "DynamicLink" for the next federated login).
// Main thread. Tokens never reach the log.
class UtilsFirebase {
public:
    // Told why the Google sign-in failed (a cancelled account picker among the reasons).
    using LoginFailedDelegate = std::function<void(const std::exception& error)>;

    static constexpr const char* kDynamicLinkPreference = "DynamicLink";

    // Made on first use; start-up makes it so that a link that opened the app is caught.
    static UtilsFirebase& Instance();
    // Test fixtures only: the next Instance() makes a fresh one.
    static void ResetForTests();

    UtilsFirebase(const UtilsFirebase&) = delete;
    UtilsFirebase& operator=(const UtilsFirebase&) = delete;

    // The Google ID token once the identity service has signed the account in. A failed or
    // cancelled Google sign-in calls `fail` (when given) and yields nothing; the identity
    // service's refusal of the credential fails the task with its error instead.
    Engine::Task<std::optional<std::string>> GoogleLogin(LoginFailedDelegate fail = {});
    // The signed-in user's ID token, a cached one while it is valid. Fails when nobody is signed in.
    Engine::Task<std::string> GetToken();
    // Signs the user out of the identity service (not of the Google sign-in component, which may
    // then pick the same account again). An error is logged and thrown on.
    void SignOut();

private:
    UtilsFirebase();

    void OnDynamicLinkReceived(const std::string& url);

    static inline std::unique_ptr<UtilsFirebase> _instance;

    Engine::Subscription _dynamicLinks;
};

}  // namespace Torvane::Utils
