#pragma once

#include "engine/core/Event.h"
#include "engine/core/ScopedInstance.h"
#include "engine/core/Task.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Torvane::Platform {

// A sign-in or token request that failed: the text says what went wrong. It never holds a token.
class IdentityError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The player backed out of the account picker.
class SignInCancelled : public IdentityError {
public:
    using IdentityError::IdentityError;
};

// What the sign-in component asks the provider for.
struct SignInOptions {
    bool requestIdToken = false;
    bool requestEmail = false;
    // The OAuth client the ID tokens are issued for (their audience).
    std::string webClientId;
};

// The provider account the player signed in with, and its ID token.
struct SignedInAccount {
    std::string subject;
    std::string displayName;
    std::string email;    // empty unless the options asked for it
    std::string idToken;  // empty unless the options asked for it
};

// The identity service's own user, made from a provider credential.
struct IdentityUser {
    std::string userId;
    std::string displayName;
    std::string email;

    bool operator==(const IdentityUser&) const = default;
};

// The phone's identity service: the provider's sign-in component (account picker, ID tokens),
// the identity service's user made from its credential, and the deep links the app receives.
// Main thread only. The program installs one: the local service, or a double in tests.
class IdentityService : public Engine::ScopedInstance<IdentityService> {
public:
    static constexpr const char* kKindName = "IdentityService";

    using DeepLinkHandler = std::function<void(const std::string& url)>;

    virtual ~IdentityService() = default;

    // The sign-in component takes its options once; signing in before that fails.
    virtual bool IsSignInConfigured() const = 0;
    virtual void ConfigureSignIn(SignInOptions options) = 0;
    // Lets the player choose an account and signs it in with the provider. Fails with
    // SignInCancelled when the player backs out, and with IdentityError when the provider cannot
    // be reached or refuses.
    virtual Engine::Task<SignedInAccount> SignIn() = 0;

    // Signs in to the identity service with the provider's ID token alone. Fails with
    // IdentityError for a credential it does not accept.
    virtual Engine::Task<IdentityUser> SignInWithIdToken(std::string idToken) = 0;
    // Nothing while nobody is signed in.
    virtual std::optional<IdentityUser> CurrentUser() const = 0;
    // The current user's ID token: the cached one while it is still valid, unless `forceRefresh`,
    // else a new one. Fails with IdentityError when nobody is signed in.
    virtual Engine::Task<std::string> GetIdToken(bool forceRefresh) = 0;
    // Throws IdentityError when the sign-out cannot be kept.
    virtual void SignOut() = 0;

    // Every link the app receives goes to each subscriber. Links that arrive while nobody listens
    // wait for the first subscriber, so the link that opened the app is not lost.
    [[nodiscard]] Engine::Subscription SubscribeDeepLinks(DeepLinkHandler handler);
    void ReceiveDeepLink(std::string url);

protected:
    IdentityService() = default;

private:
    Engine::Event<const std::string&> _deepLinkReceived;
    std::vector<std::string> _waitingLinks;
};

}  // namespace Torvane::Platform
