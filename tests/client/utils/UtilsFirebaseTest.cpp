/*
 * Tests the identity wrapper against a fake service whose sign-in results are queued in advance,
 * one for each login. A login has two stages, the account sign-in and the service's acceptance of
 * the credential, and they fail in different ways: the first calls the failure handler and yields
 * nothing, the second throws from the task. The wrapper is a single shared instance, so each test
 * ends by resetting it.
 */
#include "platform/FakeIdentityService.h"
#include "src/utils/UtilsFirebase.h"
#include "src/utils/UtilsPlayerPrefs.h"
#include "tests/client/ClientTest.h"

#include <gmock/gmock.h>

namespace Torvane::Utils {
namespace {

using Platform::FakeIdentityService;
using Platform::IdentityError;
using Platform::SignedInAccount;
using Platform::SignInCancelled;
using ::testing::HasSubstr;
using ::testing::Not;

class UtilsFirebaseTest : public Testing::ClientTest {
protected:
    // The body runs before the members are destroyed, so the wrapper is gone while the fake
    // service still exists.
    ~UtilsFirebaseTest() override { UtilsFirebase::ResetForTests(); }

    // The last part is readable text, so that the log check can search for it.
    static constexpr const char* kIdToken = "eyJhbGciOiJFUzI1NiJ9.ada-claims.ada-signature";
    const SignedInAccount ada{"0a1b2c", "Ada", "ada@torvane.invalid", kIdToken};

    // Runs GoogleLogin and counts the calls of its failure handler.
    std::optional<std::string> GoogleLogin() {
        auto login = UtilsFirebase::Instance().GoogleLogin(
            [this](const std::exception& error) { failures.push_back(error.what()); });
        // The handler refers to this fixture, and the wait ends within the same call, so the
        // reference holds for the whole login.
        return Await(login);
    }

    FakeIdentityService identity;
    std::vector<std::string> failures;
};

TEST_F(UtilsFirebaseTest, ASignInYieldsTheGoogleTokenAndConfiguresTheComponentOnlyOnce) {
    // Two results are queued because the test logs in twice; the configuration must still happen
    // once.
    identity.PushSignIn(ada);
    identity.PushSignIn(ada);

    EXPECT_EQ(GoogleLogin(), kIdToken);
    EXPECT_EQ(GoogleLogin(), kIdToken);

    EXPECT_EQ(identity.ConfigureCount(), 1);
    EXPECT_TRUE(identity.Options()->requestIdToken);
    EXPECT_TRUE(identity.Options()->requestEmail);
    EXPECT_EQ(identity.Options()->webClientId, settings.GetString("oauth_client_id"));
    EXPECT_EQ(identity.CurrentUser()->userId, "0a1b2c");
    EXPECT_TRUE(failures.empty());
    EXPECT_TRUE(LogContains("User signed in successfully: Ada (0a1b2c)"));
    // The success line may show the name and the id, but no log line may contain the token's
    // signature part.
    for (const auto& line : LogLines()) {
        EXPECT_THAT(line, Not(HasSubstr("ada-signature")));
    }
}

TEST_F(UtilsFirebaseTest, AFailedOrCancelledGoogleSignInCallsFailOnceAndYieldsNothing) {
    identity.PushSignInError(std::make_exception_ptr(SignInCancelled("the account picker was closed")));
    EXPECT_EQ(GoogleLogin(), std::nullopt);
    EXPECT_EQ(failures, std::vector<std::string>{"the account picker was closed"});
    EXPECT_TRUE(LogContains("Google login error: the account picker was closed"));

    // The second failure goes to a login without a handler. It must still yield nothing, and the
    // list keeps the single entry from the first.
    identity.PushSignInError(std::make_exception_ptr(IdentityError("the identity provider cannot be reached")));
    auto withoutHandler = UtilsFirebase::Instance().GoogleLogin();
    EXPECT_EQ(Await(withoutHandler), std::nullopt);
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_EQ(identity.CurrentUser(), std::nullopt);
}

TEST_F(UtilsFirebaseTest, TheIdentityServiceRefusingTheCredentialFailsTheLoginWithoutCallingFail) {
    identity.PushSignIn(ada);
    // The account sign-in succeeds and the next stage refuses it. A caller that only passes a
    // handler would miss this failure, because it comes out of the awaited task.
    identity.RefuseCredentials("the credential has expired");
    auto login = UtilsFirebase::Instance().GoogleLogin(
        [this](const std::exception& error) { failures.push_back(error.what()); });
    EXPECT_THROW(Await(login), IdentityError);
    EXPECT_TRUE(failures.empty());
}

TEST_F(UtilsFirebaseTest, TheTokenNeedsASignedInUser) {
    auto none = UtilsFirebase::Instance().GetToken();
    EXPECT_THROW(Await(none), IdentityError);

    identity.PushSignIn(ada);
    GoogleLogin();
    // This token differs from the one GoogleLogin returns, so the check shows that GetToken asks
    // the identity service for its own.
    identity.SetIdToken("identity-service-token");
    auto token = UtilsFirebase::Instance().GetToken();
    EXPECT_EQ(Await(token), "identity-service-token");
}

TEST_F(UtilsFirebaseTest, TheLatestDeepLinkIsKeptAndOneThatOpenedTheAppIsNotLost) {
    // Received before the first call of Instance, as when a link starts the app; creating the
    // wrapper has to pick it up.
    identity.ReceiveDeepLink("https://torvane.invalid/invite?code=AAAA2222");
    UtilsFirebase::Instance();
    EXPECT_EQ(UtilsPlayerPrefs::GetString(UtilsFirebase::kDynamicLinkPreference),
              "https://torvane.invalid/invite?code=AAAA2222");

    // With the wrapper alive, a new link replaces the stored one at once.
    identity.ReceiveDeepLink("https://torvane.invalid/invite?code=BBBB3333");
    EXPECT_EQ(UtilsPlayerPrefs::GetString(UtilsFirebase::kDynamicLinkPreference),
              "https://torvane.invalid/invite?code=BBBB3333");
    EXPECT_TRUE(LogContains("Received dynamic link https://torvane.invalid/invite?code=BBBB3333"));
}

TEST_F(UtilsFirebaseTest, ASignOutErrorIsLoggedAndPassedOn) {
    identity.PushSignIn(ada);
    GoogleLogin();
    identity.SetSignOutError("the signed-out user stays on disk");
    // The error is logged and thrown on, so the caller still learns that the sign-out failed.
    EXPECT_THROW(UtilsFirebase::Instance().SignOut(), IdentityError);
    EXPECT_TRUE(LogContains("Sign-out error: the signed-out user stays on disk"));
}

}  // namespace
}  // namespace Torvane::Utils
