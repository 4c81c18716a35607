/*
 * Runs the sign-in and rewarded-video wrappers end to end, with local services in place of the
 * real ones and a development server started for each test. The fixture starts the server first
 * and then writes its origin and certificate file into the settings, from which the client learns
 * where to connect. One test carries an identity token into the server's federated login. The
 * other carries a reward from the video SDK's thread to the main thread and claims it there.
 */
#include "engine/core/Device.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Settings.h"
#include "engine/net/CurlWebClient.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/ViewLibrary.h"
#include "platform/LocalIdentityService.h"
#include "platform/LocalRewardedVideoSdk.h"
#include "server/DevServer.h"
#include "src/data/DataManager.h"
#include "src/data/GameConfig.h"
#include "src/data/HttpApi.h"
#include "src/utils/UtilsFirebase.h"
#include "src/utils/UtilsHttpClient.h"
#include "src/utils/UtilsPlayerPrefs.h"
#include "src/utils/UtilsTopon.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

namespace Torvane::Utils {
namespace {

using Data::DataManager;
using Data::HttpApi;
using Json = nlohmann::ordered_json;

// The id is taken by value, so the coroutine's frame owns it after the caller's string is gone.
// The target is only a reference and has to outlive the detached task; the test waits for it to be
// filled before it leaves.
Engine::Task<void> ClaimEnergy(std::string adId, std::optional<HttpApi::Reply>& into) {
    into = co_await HttpApi::ExchangeEnergy(std::move(adId), nullptr);
}

// The wrappers on the local identity service and rewarded-video SDK, against a real dev server of
// their own over TLS, on the loop's clock.
class LocalPlatformServicesTest : public Testing::EngineTest {
protected:
    // Port 0 lets the system pick a free port, so test runs do not collide. The server reads its
    // time from the loop's clock, which keeps client and server on the same time.
    LocalPlatformServicesTest()
        : settings(std::filesystem::path(TORVANE_ASSETS_DIR) / "settings.json"),
          device(directory / "data", settings.GetString("version"), "en-US"),
          preferences(directory / "data" / "prefs.json"),
          web(loop()),
          server({.port = 0,
                  .dataDirectory = directory / "server",
                  .requestKey = settings.GetString("request_key"),
                  .settingsFile = std::filesystem::path(TORVANE_ASSETS_DIR) / "devserver" / "settings.json",
                  .clock = [this] { return loop().GetClock().UnixMicros(); },
                  .limits = {},
                  .oauthClientId = settings.GetString("oauth_client_id")}),
          identity(directory / "data" / "identity-user.json") {
        ads.emplace(loop(), Platform::LocalRewardedVideoSdk::OptionsFrom(settings));
        // The server must be running before its origin is read, because the port is not known
        // until then.
        server.Start();
        // Both origins point to the same server, so the requests reach it whichever build the
        // client takes itself for.
        for (const char* origin : {"dev_origin", "prod_origin"}) {
            settings.Set(origin, server.Origin());
        }
        settings.Set("ca_file", server.CaFile().string());
        // The game config is static state and may still hold what an earlier test loaded.
        Data::GameConfig::ResetForTests();
    }
    ~LocalPlatformServicesTest() override {
        ads.reset();  // its thread may still be raising events to the wrapper
        // The wrappers and caches are static too and outlive the fixture, so they are cleared
        // while the fixture's own members still exist.
        UtilsTopon::ResetForTests();
        UtilsFirebase::ResetForTests();
        DataManager::ResetForTests();
        Data::GameConfig::ResetForTests();
    }

    template <class Task>
    decltype(auto) Await(Task& task, double seconds = 60) {
        // Runs the loop until the task is done or the time is up. The task is taken as an lvalue,
        // because Result may return a reference into it.
        loop().RunUntil([&] { return task.IsDone(); }, seconds);
        return task.Result();
    }

    // Members are built in this order, and the later ones use the earlier: the paths need the
    // directory, and the device and the server read the settings.
    Testing::TemporaryDirectory directory;
    Engine::Settings settings;
    Engine::Device device;
    Engine::PreferenceStore preferences;
    Engine::CurlWebClient web;
    Engine::SceneManager scenes;
    Engine::UI::ViewLibrary views;
    DevServer::DevServer server;
    Platform::LocalIdentityService identity;
    // Optional, so that it can be built once the settings are loaded and ended first in the
    // destructor.
    std::optional<Platform::LocalRewardedVideoSdk> ads;
};

TEST_F(LocalPlatformServicesTest, AGoogleSignInGivesATokenTheServersFederatedLoginAccepts) {
    // The link arrives before the wrapper exists. The wrapper created next must still store it,
    // since the DynamicLink preference is read below without a check.
    identity.ReceiveDeepLink("https://torvane.invalid/invite?code=K7Q2ABCD");
    UtilsFirebase::Instance();
    // Names the account that the local service signs in; its first part returns, capitalised, as
    // the nickname checked at the end.
    settings.Set("identity_account", "grace@torvane.invalid");

    auto login = UtilsFirebase::Instance().GoogleLogin();
    ASSERT_TRUE(Await(login).has_value());
    auto token = UtilsFirebase::Instance().GetToken();
    const std::string idToken = Await(token);
    // The dynamic_link member is itself JSON text inside the JSON body, hence the inner dump.
    const Json body = {{"id_token", idToken},
                       {"dynamic_link", Json{{"url", *UtilsPlayerPrefs::GetString("DynamicLink")}}.dump()}};
    auto federated = HttpApi::FireBaseLogin(body, nullptr);
    ASSERT_TRUE(Await(federated).has_value());
    auto info = HttpApi::UserInfo(nullptr);
    ASSERT_TRUE(Await(info).has_value());
    EXPECT_EQ(DataManager::Instance().UserData.Get()->UserDetail.Nickname, "Grace");
}

TEST_F(LocalPlatformServicesTest, AWatchedVideosRewardIsClaimedOnTheMainThreadWithItsImpression) {
    // The energy claim needs a signed-in player, and a guest is enough.
    auto guest = HttpApi::GuestLogin(nullptr);
    ASSERT_TRUE(Await(guest).has_value());
    auto info = HttpApi::UserInfo(nullptr);
    ASSERT_TRUE(Await(info).has_value());
    // The wrapper is created before the wait for a video, because nothing else in this test asks
    // for one.
    UtilsTopon::Instance();
    const std::string placement = settings.GetString("ad_placement_id");
    ASSERT_TRUE(loop().RunUntil([&] { return ads->IsReady(placement); }, 10));

    // Written on the SDK's thread and read on the main thread, so it has to be atomic.
    std::atomic<bool> rewardOnSdkThread{false};
    std::optional<HttpApi::Reply> claim;
    UtilsTopon::Instance().ShowRewardVideo(
        [&](Platform::RewardedVideoSdk*, const std::shared_ptr<const Platform::AdEvent>& event) {
            rewardOnSdkThread = !loop().GetDispatcher().IsMainThread();
            // Only the impression id crosses to the main thread, as its own copy. The claim is
            // started and stored there, so it needs no lock.
            loop().GetDispatcher().Post([&claim, adId = event->ImpressionId()] { ClaimEnergy(adId, claim).Detach(); });
        },
        [](Platform::RewardedVideoSdk*, const std::shared_ptr<const Platform::AdEvent>&) {
            ADD_FAILURE() << "the video failed";
        });

    ASSERT_TRUE(loop().RunUntil([&] { return claim.has_value(); }, 30));
    EXPECT_TRUE(rewardOnSdkThread);
    // There are two layers: the outer optional is filled when the request ends, the inner one only
    // when the server accepted it.
    ASSERT_TRUE(claim->has_value()) << "the server refused the claim";
    EXPECT_EQ((**claim)["data"]["energy"], 5);

    const auto overlay = scenes.CurrentScene().Find(Platform::VideoOverlay::kObjectName);
    ASSERT_NE(overlay, nullptr);
    const auto reports = Torvane::Utils::UtilsHttpClient::Requests().Last(10);
    EXPECT_TRUE(std::any_of(reports.begin(), reports.end(),
                            [](const auto& record) { return record.path == "/api/v1/adback/reward_play"; }));
}

}  // namespace
}  // namespace Torvane::Utils
