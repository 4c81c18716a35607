/*
 * Plays back scripted sign-ins in the order they were pushed and remembers each account it yields,
 * so that a later credential can be matched by its ID token. A test configures the service first,
 * then signs in, then exchanges the token. The exchange sets the current user, whom token requests
 * need and a sign-out clears.
 */
#include "platform/FakeIdentityService.h"

#include <algorithm>

namespace Torvane::Platform {

void FakeIdentityService::PushSignIn(SignedInAccount account) { _script.push_back({std::move(account), nullptr}); }

void FakeIdentityService::PushSignInError(std::exception_ptr error) { _script.push_back({std::nullopt, error}); }

void FakeIdentityService::ConfigureSignIn(SignInOptions options) {
    _options = std::move(options);
    ++_configureCount;
}

Engine::Task<SignedInAccount> FakeIdentityService::SignIn() {
    // Counted before the checks, so failed attempts count too.
    ++_signInCount;
    if (!_options) {
        throw IdentityError("the sign-in is not configured");
    }
    if (_script.empty()) {
        throw IdentityError("no sign-in is scripted");
    }
    Scripted next = std::move(_script.front());
    _script.pop_front();
    if (next.error) {
        std::rethrow_exception(next.error);
    }
    _handedOut.push_back(*next.account);
    co_return *next.account;
}

Engine::Task<IdentityUser> FakeIdentityService::SignInWithIdToken(std::string idToken) {
    if (_refusal) {
        throw IdentityError(*_refusal);
    }
    const auto account = std::find_if(_handedOut.begin(), _handedOut.end(),
                                      [&](const SignedInAccount& handed) { return handed.idToken == idToken; });
    // An empty token is refused even if a handed-out account carries an empty one.
    if (idToken.empty() || account == _handedOut.end()) {
        throw IdentityError("the credential is not one the sign-in handed out");
    }
    _user = IdentityUser{account->subject, account->displayName, account->email};
    co_return *_user;
}

Engine::Task<std::string> FakeIdentityService::GetIdToken(bool) {
    if (!_user) {
        throw IdentityError("nobody is signed in");
    }
    co_return _idToken;
}

void FakeIdentityService::SignOut() {
    // A scripted failure still counts, and it leaves the user signed in.
    ++_signOutCount;
    if (_signOutError) {
        throw IdentityError(*_signOutError);
    }
    _user.reset();
}

}  // namespace Torvane::Platform
