#pragma once

#include "platform/IdentityService.h"

#include <deque>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace Torvane::Platform {

// The identity service of tests: sign-ins answer from a script, and the identity service accepts
// exactly the ID tokens of the accounts the script handed out.
class FakeIdentityService final : public IdentityService {
public:
    // The next SignIn yields the account, or fails with the error (SignInCancelled for a closed
    // picker). With the script used up, SignIn fails.
    void PushSignIn(SignedInAccount account);
    void PushSignInError(std::exception_ptr error);
    // From now on SignInWithIdToken refuses every credential with IdentityError(`message`).
    void RefuseCredentials(std::string message) { _refusal = std::move(message); }
    // What GetIdToken yields for the signed-in user.
    void SetIdToken(std::string token) { _idToken = std::move(token); }
    void SetSignOutError(std::string message) { _signOutError = std::move(message); }

    bool IsSignInConfigured() const override { return _options.has_value(); }
    void ConfigureSignIn(SignInOptions options) override;
    Engine::Task<SignedInAccount> SignIn() override;
    Engine::Task<IdentityUser> SignInWithIdToken(std::string idToken) override;
    std::optional<IdentityUser> CurrentUser() const override { return _user; }
    Engine::Task<std::string> GetIdToken(bool forceRefresh) override;
    void SignOut() override;

    const std::optional<SignInOptions>& Options() const { return _options; }
    int ConfigureCount() const { return _configureCount; }
    int SignInCount() const { return _signInCount; }
    int SignOutCount() const { return _signOutCount; }

private:
    struct Scripted {
        std::optional<SignedInAccount> account;
        std::exception_ptr error;
    };

    std::optional<SignInOptions> _options;
    std::deque<Scripted> _script;
    std::vector<SignedInAccount> _handedOut;
    std::optional<std::string> _refusal;
    std::string _idToken = "fake-id-token";
    std::optional<std::string> _signOutError;
    std::optional<IdentityUser> _user;
    int _configureCount = 0;
    int _signInCount = 0;
    int _signOutCount = 0;
};

}  // namespace Torvane::Platform
