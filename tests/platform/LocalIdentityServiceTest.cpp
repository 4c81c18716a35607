/*
 * Tests sign-in against a local identity provider. An account is named by a setting or tapped in a
 * picker, its ID token goes to SignInWithIdToken as the credential, and GetIdToken then gives the
 * cached token or a new one. The service is held by pointer, so Restart can build another on the
 * same user file. Await gives an operation's value or throws its error. Other tests feed in bad
 * credentials, damaged user files and deep links.
 */
#include "engine/core/AtomicFile.h"
#include "engine/core/FileBytes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIDocument.h"
#include "platform/AccountPicker.h"
#include "platform/LocalIdentityService.h"
#include "tests/platform/LocalServerTest.h"
#include "tests/support/DeepJson.h"
#include "tests/support/UrlBase64.h"

#include <gtest/gtest.h>

namespace Torvane::Platform {
namespace {

using Testing::FromUrlBase64;
using Testing::LocalServerTest;
using Testing::ToUrlBase64;
using Json = nlohmann::ordered_json;

// Reads the claims without looking at the signature, by decoding the part between the first two
// dots. For `aaa.bbb.ccc` the dots are at 3 and 7, so substr(4, 3) gives `bbb`.
Json ClaimsOf(const std::string& token) {
    const auto first = token.find('.');
    return Json::parse(FromUrlBase64(token.substr(first + 1, token.find('.', first + 1) - first - 1)));
}

// A token of the provider's shape whose signature nobody on the client checks.
std::string UnsignedToken(const Json& claims) {
    return ToUrlBase64(R"({"alg":"ES256","typ":"JWT"})") + "." + ToUrlBase64(claims.dump()) + ".c2ln";
}

class LocalIdentityServiceTest : public LocalServerTest {
protected:
    // Restart is called from the body, when the base fixture and the members below, userFile among
    // them, are already built.
    explicit LocalIdentityServiceTest(int idTokenSeconds = 3600) : LocalServerTest(idTokenSeconds) { Restart(); }

    // A new service on the same user file, as after the app was closed and opened again.
    void Restart() {
        // The old service is destroyed first; assigning alone would build the new one while the
        // old still existed on the same user file.
        identity.reset();
        identity = std::make_unique<LocalIdentityService>(userFile);
        // A new service has to be configured again. The client ID given here is the one a
        // credential's `aud` must match.
        identity->ConfigureSignIn({.requestIdToken = true, .requestEmail = true, .webClientId = ClientId()});
    }

    std::string ClientId() const { return settings.GetString("oauth_client_id"); }
    std::shared_ptr<Engine::GameObject> Picker() { return scenes.CurrentScene().Find(AccountPicker::kObjectName); }
    // Needs an open picker, as Picker() is null without one; tests wait for it before they call
    // this.
    std::shared_ptr<Engine::UI::Element> PickerRoot() {
        return Picker()->GetComponent<Engine::UI::UIDocument>()->RootPointer();
    }
    // Signs in as the account the setting names and gives its ID token.
    SignedInAccount SignInAs(const std::string& email) {
        // With an account named here the sign-in opens no picker, so tests of the picker leave
        // this setting alone.
        settings.Set("identity_account", email);
        auto signIn = identity->SignIn();
        return Await(signIn);
    }
    IdentityUser Credential(const std::string& idToken) {
        auto user = identity->SignInWithIdToken(idToken);
        return Await(user);
    }
    std::string IdToken(bool forceRefresh = false) {
        auto token = identity->GetIdToken(forceRefresh);
        return Await(token);
    }

    // Stays the same across Restart, which is how a signed-in user carries over to the next
    // service.
    const std::filesystem::path userFile = directory / "identity-user.json";
    std::unique_ptr<LocalIdentityService> identity;
};

TEST_F(LocalIdentityServiceTest, TheNamedAccountSignsInWithoutAPickerAndItsTokenIsForTheClient) {
    const SignedInAccount grace = SignInAs("grace@torvane.invalid");

    EXPECT_EQ(Picker(), nullptr);
    EXPECT_EQ(grace.displayName, "Grace");
    EXPECT_EQ(grace.email, "grace@torvane.invalid");
    const Json claims = ClaimsOf(grace.idToken);
    EXPECT_EQ(claims["sub"], grace.subject);
    EXPECT_EQ(claims["aud"], ClientId());
    EXPECT_EQ(claims["iss"], LocalIdentityService::kIssuer);

    const IdentityUser user = Credential(grace.idToken);
    EXPECT_EQ(user, (IdentityUser{grace.subject, "Grace", "grace@torvane.invalid"}));
    EXPECT_EQ(identity->CurrentUser(), user);
    // The credential is the user's first token while it lasts.
    EXPECT_EQ(IdToken(), grace.idToken);
}

TEST_F(LocalIdentityServiceTest, AnAccountTheSettingNamesThatDoesNotExistFailsTheSignIn) {
    settings.Set("identity_account", "nobody@torvane.invalid");
    auto signIn = identity->SignIn();
    // The inner catch checks the message and throws again, so that EXPECT_THROW can still check
    // the type. If nothing is thrown, the outer macro fails the test.
    EXPECT_THROW(
        {
            try {
                Await(signIn);
            } catch (const IdentityError& error) {
                EXPECT_STREQ(
                    error.what(),
                    "the identity provider has no account nobody@torvane.invalid (the identity_account setting)");
                throw;
            }
        },
        IdentityError);
}

TEST_F(LocalIdentityServiceTest, ThePickerListsTheLocalAccountsAndTheTappedOneSignsIn) {
    auto signIn = identity->SignIn();
    // SignIn only starts the work; the picker appears while frames run, so the test waits for its
    // object before it reads any rows.
    ASSERT_TRUE(RunUntil([&] { return Picker() != nullptr; }));
    const auto root = PickerRoot();
    const auto rows = root->Query<Engine::UI::Element>("AccountRow");
    ASSERT_EQ(rows.size(), 3u);
    std::vector<std::string> names;
    for (const auto& row : rows) {
        names.push_back(row->Q<Engine::UI::TextElement>("AccountName")->Text());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Ada", "Grace", "Alan"}));
    EXPECT_EQ(rows[2]->Q<Engine::UI::TextElement>("AccountInitial")->Text(), "A");
    // With rows listed, NoAccounts must not be visible, though the element is still in the tree.
    EXPECT_FALSE(root->Q("NoAccounts")->IsVisibleInPanel());

    Tap(*rows[1]->Q("AccountEmail"));  // a tap anywhere on the row picks it
    const SignedInAccount chosen = Await(signIn);
    EXPECT_EQ(chosen.email, "grace@torvane.invalid");
    EXPECT_FALSE(chosen.idToken.empty());
    EXPECT_EQ(Picker(), nullptr);
}

TEST_F(LocalIdentityServiceTest, CancellingThePickerOrLeavingItsSceneIsACancelledSignIn) {
    scenes.RegisterScene("LoginScene", [](Engine::Scene&) {});
    // The closures look the picker up when they are called, so the first one finds the picker
    // opened in its own pass of the loop.
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"cancel button", [&] { Tap(*PickerRoot()->Q("CancelButton")); }},
        {"scene change", [&] { scenes.LoadScene("LoginScene"); }},
    };
    for (const auto& [way, close] : ways) {
        auto signIn = identity->SignIn();
        ASSERT_TRUE(RunUntil([&] { return Picker() != nullptr; })) << way;
        close();
        EXPECT_THROW(Await(signIn), SignInCancelled) << way;
        // The picker must also be gone from the scene, or the wait in a following pass would be
        // met by the old one.
        EXPECT_EQ(Picker(), nullptr) << way;
    }
}

TEST_F(LocalIdentityServiceTest, CredentialsThatAreNotTheProvidersForThisClientAreRefused) {
    const std::int64_t now = kStartUnixSeconds;
    const Json valid = {
        {"iss", "torvane-devserver"}, {"aud", ClientId()}, {"sub", "0a1b"}, {"name", "Ada"}, {"iat", now},
        {"exp", now + 3600}};
    // Builds a token from the valid claims with one member replaced, or left out when the value is
    // null, so that a case has just one reason to fail. It works on a copy, so valid stays as it
    // is for the next case.
    const auto with = [&](const char* member, Json value) {
        Json claims = valid;
        if (value.is_null()) {
            claims.erase(member);
        } else {
            claims[member] = std::move(value);
        }
        return UnsignedToken(claims);
    };
    // The first three fail on their form: no dots, four parts instead of three, and a middle part
    // with characters outside the Base64 alphabet. The expiry is exclusive, so a token whose `exp`
    // equals the current time has already expired, and an `exp` that is no number counts as
    // expired too.
    const std::pair<std::string, const char*> cases[] = {
        {"not-a-token", "the credential is not a JSON Web Token"},
        {"a.b.c.d", "the credential is not a JSON Web Token"},
        {"e30.!!!.c2ln", "the credential's claims cannot be read"},
        {with("iss", "accounts.google.com"), "the credential was not issued by torvane-devserver"},
        {with("aud", "another-client"), "the credential was issued for another client"},
        {with("sub", nullptr), "the credential names no subject or no client"},
        {with("exp", now), "the credential has expired"},
        {with("exp", "tomorrow"), "the credential has expired"},
    };
    for (const auto& [token, message] : cases) {
        auto user = identity->SignInWithIdToken(token);
        try {
            Await(user);
            // Reached only when Await returns normally; without this line an accepted credential
            // would pass unnoticed.
            ADD_FAILURE() << "accepted: " << message;
        } catch (const IdentityError& error) {
            EXPECT_STREQ(error.what(), message);
        }
    }
    // Eight refusals in a row must leave no user behind.
    EXPECT_EQ(identity->CurrentUser(), std::nullopt);
    // The same claims with an expiry 60 seconds ahead are accepted, which shows that the refusals
    // above come from the changed members. The user ID is taken from `sub`.
    Credential(with("exp", now + 60));
    EXPECT_EQ(identity->CurrentUser()->userId, "0a1b");
}

TEST_F(LocalIdentityServiceTest, WithNobodySignedInThereIsNoToken) {
    // The call itself must not throw: the error comes out of the operation, in Await.
    auto token = identity->GetIdToken(false);
    EXPECT_THROW(Await(token), IdentityError);
}

TEST_F(LocalIdentityServiceTest, TheUserButNoTokenSurvivesARestartUntilSignOut) {
    const SignedInAccount ada = SignInAs("ada@torvane.invalid");
    Credential(ada.idToken);
    // npos means the token's text is nowhere in the file, which keeps the user only.
    EXPECT_EQ(Engine::ReadFileBytes(userFile).value().find(ada.idToken), std::string::npos);

    Restart();
    EXPECT_EQ(identity->CurrentUser(), (IdentityUser{ada.subject, "Ada", "ada@torvane.invalid"}));
    // The new service has no cached token, so this one has to come from the provider; the equal
    // `sub` shows that it is for the remembered user.
    auto token = identity->GetIdToken(false);
    EXPECT_EQ(ClaimsOf(Await(token))["sub"], ada.subject);

    // No frames run before the checks, so signing out has to clear the user and remove the file
    // within the call.
    identity->SignOut();
    EXPECT_EQ(identity->CurrentUser(), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(userFile));
}

TEST_F(LocalIdentityServiceTest, AProviderThatRefusesOrIsMissingFailsWithWhatItSaid) {
    // Plants a remembered user whom the provider does not know. The service starts with that user,
    // and the fault shows only when a token is asked for.
    Engine::AtomicFile::Write(userFile, R"({"user_id": "5eed", "display_name": "Gone", "client_id": "c"})");
    Restart();
    auto refused = identity->GetIdToken(false);
    try {
        Await(refused);
        ADD_FAILURE() << "a token for an unknown account";
    } catch (const IdentityError& error) {
        EXPECT_STREQ(error.what(),
                     "the identity provider refused /identity/token with status 404: there is no account 5eed");
    }

    // The setting changes without a Restart, so the running service has to notice it at the next
    // sign-in.
    settings.Set("dev_origin", "");
    auto missing = identity->SignIn();
    EXPECT_THROW(Await(missing), IdentityError);
}

TEST_F(LocalIdentityServiceTest, AnUnreadableUserFileMeansNobodyIsSignedIn) {
    // The first text is not JSON; the second holds arrays nested past the limit of 64 that the log
    // names. Each is written before Restart, so the new service finds it.
    for (const std::string& contents : {std::string("{not json"), "{\"user_id\": " + Testing::NestedArrays() + "}"}) {
        Engine::AtomicFile::Write(userFile, contents);
        Restart();
        // The second text is long, so only its first 20 characters go into a failure message.
        EXPECT_EQ(identity->CurrentUser(), std::nullopt) << contents.substr(0, 20);
    }
    EXPECT_TRUE(LogContains("cannot be read, so nobody is signed in"));
    EXPECT_TRUE(LogContains("nests deeper than 64"));
}

// Tokens that last a little longer than the renewal margin, so renewal comes after seconds.
class ShortTokenIdentityTest : public LocalIdentityServiceTest {
protected:
    // The lifetime is the renewal margin plus 10 seconds, so a token is given out from the cache
    // for about 10 seconds and is renewed after that.
    ShortTokenIdentityTest() : LocalIdentityServiceTest(LocalIdentityService::kRenewBeforeExpirySeconds + 10) {}
};

TEST_F(ShortTokenIdentityTest, ACachedTokenIsRenewedBeforeItExpiresOrWhenForced) {
    const SignedInAccount alan = SignInAs("alan@torvane.invalid");
    Credential(alan.idToken);
    const std::int64_t firstExpiry = ClaimsOf(alan.idToken)["exp"];

    // Half of the 10 seconds: the cached token must still come back unchanged, while a forced call
    // must fetch one that expires later.
    RunSeconds(5);
    EXPECT_EQ(IdToken(), alan.idToken);
    EXPECT_GT(ClaimsOf(IdToken(true))["exp"].get<std::int64_t>(), firstExpiry);

    const std::string forced = IdToken();
    // The forced token has 10 seconds of its own before it reaches the margin, so 11 seconds are
    // enough to have the next call renew it. The call after that gets the renewed token from the
    // cache.
    RunSeconds(11);
    const std::string renewed = IdToken();
    EXPECT_NE(renewed, forced);
    EXPECT_EQ(ClaimsOf(renewed)["sub"], alan.subject);
    EXPECT_EQ(IdToken(), renewed);
}

TEST(IdentityServiceDeepLinkTest, LinksWaitForTheFirstListenerThenArriveAsTheyCome) {
    Testing::TemporaryDirectory directory;
    LocalIdentityService identity(directory / "user.json");
    // Nobody listens yet, so these two links have to be kept, in order, for the first subscriber.
    identity.ReceiveDeepLink("https://torvane.invalid/invite?code=AAAA2222");
    identity.ReceiveDeepLink("https://torvane.invalid/invite?code=BBBB3333");

    std::vector<std::string> first;
    // Subscribing hands over the kept links AAAA2222 and BBBB3333. No frame loop runs in this
    // test, so links must be passed on within the calls themselves.
    auto subscription = identity.SubscribeDeepLinks([&](const std::string& url) { first.push_back(url); });
    identity.ReceiveDeepLink("https://torvane.invalid/invite?code=CCCC4444");
    std::vector<std::string> second;
    // By now the kept links have gone to the first listener, so this one gets only what comes
    // after it subscribed: DDDD5555, which the first receives as well.
    auto later = identity.SubscribeDeepLinks([&](const std::string& url) { second.push_back(url); });
    identity.ReceiveDeepLink("https://torvane.invalid/invite?code=DDDD5555");

    EXPECT_EQ(first,
              (std::vector<std::string>{
                  "https://torvane.invalid/invite?code=AAAA2222", "https://torvane.invalid/invite?code=BBBB3333",
                  "https://torvane.invalid/invite?code=CCCC4444", "https://torvane.invalid/invite?code=DDDD5555"}));
    EXPECT_EQ(second, (std::vector<std::string>{"https://torvane.invalid/invite?code=DDDD5555"}));
}

}  // namespace
}  // namespace Torvane::Platform
