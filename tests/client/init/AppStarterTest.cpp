/*
 * Runs the app's start-up against web replies queued beforehand, with virtual time passing so that
 * requests and pauses can finish. The outcome is read from the log, the device, the recorded
 * requests and the DataManager singleton.
 */
#include "src/data/DataManager.h"
#include "src/init/AppStarter.h"
#include "tests/client/ClientTest.h"

#include <gmock/gmock.h>

namespace Torvane::Init {
namespace {

using Data::DataManager;
using Testing::ClientTest;
using ::testing::HasSubstr;

class AppStarterTest : public ClientTest {
protected:
    Engine::WebResponse ConfigReply() const {
        return EncryptedReply({{"config", {{"support-tokens", "usdt,weth"}, {"share_uri", "https://t.test/i/"}}}});
    }

    // Turns the exception for a missing key into false, so that RunUntil can poll for the
    // configuration.
    bool ConfigArrived() const {
        try {
            DataManager::Instance().GetAppConfig("share_uri");
            return true;
        } catch (const std::runtime_error&) {
            return false;
        }
    }
};

TEST_F(AppStarterTest, AReleaseBuildWritesOnlyTheFirstLineKeepsTheScreenOnAndLoadsTheConfiguration) {
    web.Push(ConfigReply());

    AppStarter::OnAppStart();
    RunSeconds(0.1);
    AppStarter::OnAppLoaded();

    // Compares the whole log: loading the configuration and OnAppLoaded must add no line.
    EXPECT_EQ(LogLines(), std::vector<std::string>{"AppStarter.OnAppStart: release build"});
    EXPECT_FALSE(Engine::Log::IsEnabled());
    EXPECT_EQ(device->SleepTimeout(), Engine::Device::kNeverSleep);
    ASSERT_EQ(web.Requests().size(), 1u);
    EXPECT_THAT(web.Requests()[0].url, HasSubstr("/api/v1/config/app_config"));
    EXPECT_EQ(DataManager::Instance().GetSupportTokens(), (std::vector<std::string>{"usdt", "weth"}));
}

TEST_F(AppStarterTest, ADevelopmentBuildKeepsTheLogOn) {
    UseBuild(true);
    web.Push(ConfigReply());

    AppStarter::OnAppStart();
    RunSeconds(0.1);
    AppStarter::OnAppLoaded();

    EXPECT_TRUE(Engine::Log::IsEnabled());
    EXPECT_TRUE(LogContains("AppStarter.OnAppStart: development build"));
    EXPECT_TRUE(LogContains("AppStarter.LoadAppConfig: attempt 1"));
    EXPECT_TRUE(LogContains("AppStarter.OnAppLoaded"));
}

TEST_F(AppStarterTest, AFailingServerIsAskedAgainAfterPausesThatDoubleUpToThirtySeconds) {
    // Seven failures precede the good reply, so the eighth attempt succeeds. Doubling 16 would
    // give 32, which the limit cuts to 30.
    const double bases[] = {1, 2, 4, 8, 16, 30, 30};
    for (std::size_t i = 0; i < std::size(bases); ++i) {
        web.Push(EncryptedReply(Json::object(), 503, "maintenance"));
    }
    web.Push(ConfigReply());

    AppStarter::LoadAppConfig();
    EXPECT_TRUE(loop().RunUntil([&] { return ConfigArrived(); }, 200));
    // Twice the longest pause, so a further attempt would show up in the send times.
    RunSeconds(60);

    const auto& sent = web.SendTimes();
    ASSERT_EQ(sent.size(), std::size(bases) + 1) << "no attempt after the reply";
    for (std::size_t i = 0; i < std::size(bases); ++i) {
        const double pause = sent[i + 1] - sent[i];
        // Jitter may only shorten a pause; the 0.05 seconds above the base leave room for the
        // request and frame steps.
        EXPECT_GE(pause, bases[i] * (1 - AppStarter::kRetryJitter)) << "pause " << i;
        EXPECT_LE(pause, bases[i] + 0.05) << "pause " << i;
    }
    EXPECT_TRUE(LogContains("UtilsHttpClient.DoRequest Error"));
    EXPECT_TRUE(LogContains("AppStarter.LoadAppConfig: attempt 8"));
}

TEST_F(AppStarterTest, AReplyWithoutAConfigurationObjectEndsTheLoadWithTheStoreEmpty) {
    // The reply succeeds but holds an array where an object is expected. A single request after 60
    // seconds shows that this is not retried.
    web.Push(EncryptedReply({{"config", Json::array({"game-param"})}}));

    AppStarter::LoadAppConfig();
    RunSeconds(60);

    EXPECT_EQ(web.Requests().size(), 1u);
    EXPECT_FALSE(ConfigArrived());
}

}  // namespace
}  // namespace Torvane::Init
