/*
 * Drives UtilsTopon with a fake rewarded video SDK and a stubbed web server. A requester hands
 * over a reward and a fail callback, and the SDK's events go to the latest pair on the SDK's own
 * thread. Starts and clicks are also reported to the server, but from the main thread, so those
 * requests appear only once the loop runs. The instance must exist before a test raises an event,
 * because creating it is what connects the handlers.
 */
#include "platform/FakeRewardedVideoSdk.h"
#include "src/data/DataManager.h"
#include "src/utils/UtilsTopon.h"
#include "tests/client/ClientTest.h"

#include <gmock/gmock.h>

#include <thread>

namespace Torvane::Utils {
namespace {

using Platform::AdEvent;
using Platform::FakeRewardedVideoSdk;

// What a callback of the wrapper was called with, and on which thread.
struct Call {
    std::string callback;
    // True if the sender was the fixture's own fake SDK.
    bool withSender = false;
    // Empty also when the callback got no event.
    std::string impressionId;
    bool onMainThread = false;
};

class UtilsToponTest : public Testing::ClientTest {
protected:
    UtilsToponTest() {
        // Notes the thread of each request, then answers with an encrypted empty object so that
        // the report succeeds.
        web.SetResponder([this](const Engine::WebRequest& request) {
            reportsOnMainThread.push_back(loop().GetDispatcher().IsMainThread());
            static_cast<void>(request);
            return EncryptedReply(Json::object());
        });
    }
    // The instance outlives a single test. This body runs before the members are destroyed, so the
    // instance is reset while the fake SDK still exists.
    ~UtilsToponTest() override { UtilsTopon::ResetForTests(); }

    UtilsTopon::AdCallBack Recorder(std::string name) {
        // Captures the fixture by pointer, so the callback must not be called after the test ends;
        // the name is copied.
        return [this, name](Platform::RewardedVideoSdk* sender, const std::shared_ptr<const AdEvent>& event) {
            calls.push_back(
                {name, sender == &sdk, event ? event->ImpressionId() : "", loop().GetDispatcher().IsMainThread()});
        };
    }
    void Show(const std::string& requester) {
        UtilsTopon::Instance().ShowRewardVideo(Recorder(requester + " reward"), Recorder(requester + " fail"));
    }
    std::vector<std::string> ReportPaths() {
        std::vector<std::string> paths;
        for (const auto& request : web.Requests()) {
            // Keeps the part from "/api/" on, so the expected paths do not depend on the server's
            // address.
            paths.push_back(request.url.substr(request.url.find("/api/")));
        }
        return paths;
    }

    FakeRewardedVideoSdk sdk;
    // Filled from the SDK's thread as well, and read without a lock, so the tests count on
    // RaiseOnOwnThread having finished its callback when it returns.
    std::vector<Call> calls;
    std::vector<bool> reportsOnMainThread;
};

TEST_F(UtilsToponTest, TheSdkIsInitialisedFromTheSettingsWithItsLogOnlyInADevelopmentBuild) {
    for (const bool debug : {false, true}) {
        UseBuild(debug);
        // Initialisation happens when the instance is created; without the reset the second round
        // would find the instance of the first build.
        UtilsTopon::ResetForTests();
        UtilsTopon::Instance();
        EXPECT_EQ(sdk.LogDebug(), debug);
    }
    EXPECT_EQ(sdk.AppId(), settings.GetString("ad_app_id"));
    EXPECT_EQ(sdk.AppKey(), settings.GetString("ad_app_key"));
    EXPECT_EQ(sdk.Placements().back(), settings.GetString("ad_placement_id"));
}

TEST_F(UtilsToponTest, WithNoVideoReadyFailIsCalledAtOnceWithNothing) {
    Show("home");
    // The loop has not run since Show, so the fail callback was called from within
    // ShowRewardVideo.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].callback, "home fail");
    EXPECT_FALSE(calls[0].withSender);
    EXPECT_EQ(calls[0].impressionId, "");
    EXPECT_TRUE(sdk.Shows().empty());
    EXPECT_TRUE(LogContains("Developer ShowRewardVideo"));
}

TEST_F(UtilsToponTest, TheSdksEventsReachTheLastRequesterOnTheSdksThread) {
    Data::DataManager::Instance().UserData.Set(std::make_shared<Model::UserData>(Json::parse(
        R"({"user": {"avatar": "", "nickname": "Ada", "id": 12}, "user_assets": {"ticket": 0, "diamonds": 0,
            "energy": 0}, "invite_code": "K7Q2ABCD", "address_map": {}})")));
    // Good for one video: the first Show uses it up. The second finds none and fails at once, yet
    // its callbacks still replace those of "home".
    sdk.SetReady(true);
    Show("home");
    Show("game");  // before the first video's events: the game page hears of them
    ASSERT_EQ(sdk.Shows().size(), 1u);
    EXPECT_EQ(sdk.Shows()[0].placementId, settings.GetString("ad_placement_id"));
    EXPECT_EQ(sdk.Shows()[0].userId, 12);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].callback, "game fail");  // no second video was ready

    const AdEvent video = FakeRewardedVideoSdk::Impression("rewarded-main", "imp-1");
    FakeRewardedVideoSdk::RaiseOnOwnThread(sdk.OnReward, video);
    AdEvent failed = video;
    failed.errorMessage = "the video failed to play";
    FakeRewardedVideoSdk::RaiseOnOwnThread(sdk.OnAdVideoFail, failed);

    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].callback, "game reward");
    EXPECT_EQ(calls[2].callback, "game fail");
    // Starts at 1 because calls[0] is the immediate failure, which came without sender or event.
    for (std::size_t i = 1; i < calls.size(); ++i) {
        EXPECT_TRUE(calls[i].withSender);
        EXPECT_EQ(calls[i].impressionId, "imp-1");
        // A requester's callback runs off the main thread, so it must itself hand over any work
        // that belongs there.
        EXPECT_FALSE(calls[i].onMainThread);
    }
    EXPECT_TRUE(LogContains(R"(Developer onReward------->{"id":"imp-1","placement_id":"rewarded-main"})"));
    EXPECT_TRUE(LogContains("the video failed to play"));
}

TEST_F(UtilsToponTest, EveryStartAndClickIsReportedFromTheMainThreadRewardedOrNot) {
    UtilsTopon::Instance();
    const AdEvent first = FakeRewardedVideoSdk::Impression("rewarded-main", "imp-1");
    const AdEvent second = FakeRewardedVideoSdk::Impression("rewarded-main", "imp-2");
    FakeRewardedVideoSdk::RaiseOnOwnThread(sdk.OnAdVideoStart, first);
    FakeRewardedVideoSdk::RaiseOnOwnThread(sdk.OnAdClick, first);
    // The end of a video is not reported, so these four events make three requests.
    FakeRewardedVideoSdk::RaiseOnOwnThread(sdk.OnAdVideoEnd, first);
    FakeRewardedVideoSdk::RaiseOnOwnThread(sdk.OnAdVideoStart, second);
    EXPECT_TRUE(web.Requests().empty());  // nothing is sent from the SDK's thread

    loop().RunUntil([&] { return web.Requests().size() == 3; }, 5);
    EXPECT_EQ(ReportPaths(), (std::vector<std::string>{"/api/v1/adback/reward_play", "/api/v1/adback/ad_click",
                                                       "/api/v1/adback/reward_play"}));
    EXPECT_EQ(reportsOnMainThread, (std::vector<bool>{true, true, true}));
    // The two starts are compared because they carry different impressions, which shows that each
    // report keeps the event it was raised with.
    EXPECT_EQ(PlainParameters(web.Requests()[0])["extra"], R"({"id":"imp-1","placement_id":"rewarded-main"})");
    EXPECT_EQ(PlainParameters(web.Requests()[2])["extra"], R"({"id":"imp-2","placement_id":"rewarded-main"})");
}

TEST_F(UtilsToponTest, AFailedReportStaysOutOfTheWay) {
    // Replaces the fixture's responder, so reportsOnMainThread stays empty in this test.
    web.SetResponder([](const Engine::WebRequest&) { return Engine::WebResponse::Failure("connection refused"); });
    UtilsTopon::Instance();
    FakeRewardedVideoSdk::RaiseOnOwnThread(sdk.OnAdVideoStart, FakeRewardedVideoSdk::Impression("p", "imp-1"));
    RunSeconds(1);
    // Still one request after a second of running: the failed report was not repeated in that
    // time.
    EXPECT_EQ(web.Requests().size(), 1u);
    EXPECT_TRUE(LogContains("Developer ad report failed: connection refused"));
}

}  // namespace
}  // namespace Torvane::Utils
