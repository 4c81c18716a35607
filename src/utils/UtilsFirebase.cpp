/*
 * Connects the app to the identity service through one lazily made object. Its constructor
 * subscribes to deep links when a service is installed, and each link received replaces the stored
 * preference. GoogleLogin runs in two stages, first the Google account and then the identity
 * service, and the two report failure differently.
 */
#include "src/utils/UtilsFirebase.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "platform/IdentityService.h"
#include "src/utils/UtilsPlayerPrefs.h"

namespace Torvane::Utils {

using Engine::Log;
using Platform::IdentityService;

UtilsFirebase& UtilsFirebase::Instance() {
    if (!_instance) {
        // The constructor is private, so std::make_unique could not call it.
        _instance.reset(new UtilsFirebase());
    }
    return *_instance;
}

void UtilsFirebase::ResetForTests() { _instance.reset(); }

UtilsFirebase::UtilsFirebase() {
    Log::Info("UtilsFirebase: starting");
    if (IdentityService::Exists()) {
        _dynamicLinks = IdentityService::Current().SubscribeDeepLinks(
            [this](const std::string& url) { OnDynamicLinkReceived(url); });
    } else {
        Log::Warning("UtilsFirebase: no identity service is installed; sign-in and deep links are unavailable");
    }
    Log::Info("UtilsFirebase: started");
}

void UtilsFirebase::OnDynamicLinkReceived(const std::string& url) {
    // Only the latest link is kept; a new one overwrites the last.
    UtilsPlayerPrefs::SetString(kDynamicLinkPreference, url);
    Log::Info("Received dynamic link " + url);
}

Engine::Task<std::optional<std::string>> UtilsFirebase::GoogleLogin(LoginFailedDelegate fail) {
    std::string idToken;
    try {
        auto& identity = IdentityService::Current();
        // Configures only when needed, so later logins reuse the existing setup.
        if (!identity.IsSignInConfigured()) {
            identity.ConfigureSignIn({.requestIdToken = true,
                                      .requestEmail = true,
                                      .webClientId = Engine::Settings::Current().GetString("oauth_client_id")});
        }
        const Platform::SignedInAccount account = co_await identity.SignIn();
        // The server auth code that may come with the account is of no use here.
        idToken = account.idToken;
        if (idToken.empty()) {
            // Thrown inside the try so that a missing token takes the same path as a failed
            // sign-in: logged, passed to `fail`, and no value returned.
            throw Platform::IdentityError("the Google sign-in gave no ID token");
        }
    } catch (const std::exception& error) {
        Log::Error(std::string("Google login error: ") + error.what());
        // Calling an empty std::function would throw, so the optional callback is tested first.
        if (fail) {
            fail(error);
        }
        co_return std::nullopt;
    }
    // Stands outside the try on purpose: an error here leaves through the task and does not reach
    // `fail`. The token is returned only after this step succeeds.
    const Platform::IdentityUser user = co_await IdentityService::Current().SignInWithIdToken(idToken);
    Log::Info("User signed in successfully: " + user.displayName + " (" + user.userId + ")");
    co_return idToken;
}

Engine::Task<std::string> UtilsFirebase::GetToken() { co_return co_await IdentityService::Current().GetIdToken(false); }

void UtilsFirebase::SignOut() {
    // Without a service nobody can be signed in through it, so there is nothing to do.
    if (!IdentityService::Exists()) {
        return;
    }
    try {
        IdentityService::Current().SignOut();
    } catch (const std::exception& error) {
        Log::Error(std::string("Sign-out error: ") + error.what());
        // A bare throw passes on the original exception with its type intact.
        throw;
    }
}

}  // namespace Torvane::Utils
