#pragma once

#include "platform/AccountPicker.h"
#include "platform/IdentityService.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Torvane::Platform {

// The identity service of the development build. The dev server plays the identity provider
// (its plain JSON endpoints under /identity/ at the `dev_origin`, trusted through `ca_file`):
// signing in picks one of its local accounts, in the account picker or, headless, the one the
// `identity_account` setting names, and asks the provider for that account's ID token. The
// identity service's user is made from that token's claims; its ID token is cached and renewed
// before it expires. The user (never a token) is kept in a file so that it survives restarts.
class LocalIdentityService final : public IdentityService {
public:
    // The issuer of the provider's tokens.
    static constexpr std::string_view kIssuer = "torvane-devserver";
    // A cached token this close to its expiry is renewed, so the server still accepts it.
    static constexpr std::int64_t kRenewBeforeExpirySeconds = 300;
    static constexpr double kRequestTimeoutSeconds = 15;

    explicit LocalIdentityService(std::filesystem::path userFile);

    bool IsSignInConfigured() const override { return _options.has_value(); }
    void ConfigureSignIn(SignInOptions options) override { _options = std::move(options); }
    Engine::Task<SignedInAccount> SignIn() override;
    Engine::Task<IdentityUser> SignInWithIdToken(std::string idToken) override;
    std::optional<IdentityUser> CurrentUser() const override;
    Engine::Task<std::string> GetIdToken(bool forceRefresh) override;
    void SignOut() override;

private:
    using Json = nlohmann::ordered_json;

    struct SignedInUser {
        IdentityUser user;
        std::string clientId;  // the audience its tokens are issued for
    };
    struct CachedToken {
        std::string text;
        std::int64_t expiresAt = 0;
    };

    Engine::Task<Json> AskProvider(std::string method, std::string path, Json body);
    Engine::Task<std::vector<AccountPicker::Account>> LocalAccounts();
    Engine::Task<CachedToken> IssueToken(std::string subject, std::string clientId);
    Engine::Task<AccountPicker::Account> ChooseAccount(std::vector<AccountPicker::Account> accounts);

    void LoadUser();
    void SaveUser() const;

    std::filesystem::path _userFile;
    std::optional<SignInOptions> _options;
    std::optional<SignedInUser> _signedIn;
    std::optional<CachedToken> _token;
};

}  // namespace Torvane::Platform
