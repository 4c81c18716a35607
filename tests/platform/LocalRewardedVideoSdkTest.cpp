/*
 * Plays the ad network with a scripted web client and follows rewarded videos from loading to
 * reward and close. Start builds the SDK, subscribes to its events and adds a placement, which
 * then loads by itself; Show plays the loaded video in an overlay of the current scene. Events
 * arrive off the main thread, so the fixture gathers them in raised under mutex while the tests
 * run frames until an event or request has come. Further tests cover refusals, missing fills,
 * failed playback, scene changes and a show without a user.
 */
#include "engine/core/Settings.h"
#include "engine/net/FakeWebClient.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UIDocument.h"
#include "engine/ui/ViewLibrary.h"
#include "platform/LocalRewardedVideoSdk.h"
#include "tests/support/EngineTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <mutex>
#include <thread>

namespace Torvane::Platform {
namespace {

using Json = nlohmann::ordered_json;
using Engine::UI::TextElement;

constexpr const char* kPlacement = "rewarded-main";
constexpr std::int64_t kUserId = 12;

struct Raised {
    std::string event;
    AdEvent payload;
    bool onMainThread = false;
};

// The SDK on short timings, its events recorded with the thread they came on, the ad network
// played by a scripted web client: its videos last three seconds.
class LocalRewardedVideoSdkTest : public Testing::EngineTest {
protected:
    // A load takes one second and a failed one is tried again after two, which the time limits in
    // the tests build on.
    static constexpr LocalRewardedVideoSdk::Options kQuick{
        .loadSeconds = 1, .retrySeconds = 2, .noFill = false, .failPlayback = false};
    static constexpr const char* kOrigin = "https://127.0.0.1:8443";

    LocalRewardedVideoSdkTest() : settings(std::filesystem::path(TORVANE_ASSETS_DIR) / "settings.json") {
        settings.Set("dev_origin", kOrigin);
        // The default answers: /fill gives a numbered impression, imp-1, then imp-2, with a video
        // of 3 seconds; /start is accepted, and any other path, here /complete, is answered as
        // rewarded.
        web.SetResponder([this](const Engine::WebRequest& request) {
            if (request.url.ends_with("/fill")) {
                const Json video = {{"impression_id", "imp-" + std::to_string(++fills)}, {"video_seconds", 3}};
                return Engine::WebResponse::Reply(200, video.dump());
            }
            return Engine::WebResponse::Reply(
                200, request.url.ends_with("/start") ? R"({"started": true})" : R"({"rewarded": true})");
        });
    }
    // The paths the SDK posted to, after the origin.
    std::vector<std::string> Posted() {
        std::vector<std::string> paths;
        for (const auto& request : web.Requests()) {
            // Cuts off as many characters as kOrigin has, leaving for example `/adnetwork/fill`.
            // This holds only for URLs that begin with that origin.
            paths.push_back(request.url.substr(std::string_view(kOrigin).size()));
        }
        return paths;
    }

    void Start(LocalRewardedVideoSdk::Options options = kQuick, bool initialise = true) {
        sdk = std::make_unique<LocalRewardedVideoSdk>(loop(), options);
        const std::pair<const char*, Engine::Event<const AdEvent&>*> events[] = {
            {"load", &sdk->OnAdLoad},    {"load-fail", &sdk->OnAdLoadFail}, {"start", &sdk->OnAdVideoStart},
            {"end", &sdk->OnAdVideoEnd}, {"fail", &sdk->OnAdVideoFail},     {"click", &sdk->OnAdClick},
            {"reward", &sdk->OnReward},  {"close", &sdk->OnAdVideoClosed},
        };
        for (const auto& [name, event] : events) {
            // The handler runs on the SDK's side, off the main thread, while the test reads
            // raised, so it takes the lock. It owns its copy of the name, as it lives on after
            // this loop.
            subscriptions.push_back(event->Subscribe([this, name = std::string(name)](const AdEvent& payload) {
                std::lock_guard lock(mutex);
                raised.push_back({name, payload, loop().GetDispatcher().IsMainThread()});
            }));
        }
        // Without InitSdk the placement is still added, so that its load runs and fails with
        // not_initialised.
        if (initialise) {
            sdk->InitSdk("torvane-dev-app", "tv-dev-ad-app-key");
        }
        // Comes last because it sets off the loading; the handlers are in place by then and miss
        // no event.
        sdk->AddAutoLoadPlacement(kPlacement);
    }

    std::vector<std::string> EventNames() {
        // Copies the names out under the lock, so callers can compare them after it is released.
        std::lock_guard lock(mutex);
        std::vector<std::string> names;
        for (const auto& entry : raised) {
            names.push_back(entry.event);
        }
        return names;
    }
    std::size_t Count(const std::string& name) {
        // Takes no lock of its own: EventNames locks, and a std::mutex must not be locked twice by
        // the same thread.
        const auto names = EventNames();
        return static_cast<std::size_t>(std::count(names.begin(), names.end(), name));
    }
    // Runs frames until the event was raised `times` times.
    bool WaitFor(const std::string& name, std::size_t times = 1, double seconds = 30) {
        // Satisfied by `times` or more, so it also holds when the event came before the call. It
        // fails once `seconds` have passed.
        return loop().RunUntil([&] { return Count(name) >= times; }, seconds);
    }
    AdEvent Last(const std::string& name) {
        std::lock_guard lock(mutex);
        // Searches from the back: after loads with imp-1 and imp-2 it finds imp-2. An event that
        // was never raised gives an empty payload, not an error, so tests wait for the event
        // first.
        const auto found =
            std::find_if(raised.rbegin(), raised.rend(), [&](const Raised& r) { return r.event == name; });
        return found == raised.rend() ? AdEvent{} : found->payload;
    }

    std::shared_ptr<Engine::GameObject> Overlay() { return scenes.CurrentScene().Find(VideoOverlay::kObjectName); }
    // Needs an open overlay, as Overlay() is null without one.
    std::shared_ptr<Engine::UI::Element> OverlayPart(const std::string& name) {
        return Overlay()->GetComponent<Engine::UI::UIDocument>()->Root().Q(name);
    }
    // The cast is unchecked, so Countdown has to be a TextElement in the overlay's view.
    std::string Countdown() { return std::static_pointer_cast<TextElement>(OverlayPart("Countdown"))->Text(); }
    bool Shown(const std::shared_ptr<Engine::UI::Element>& element) {
        // Refreshed first, so that changes made since the last layout count.
        element->GetPanel()->Refresh();
        return element->IsVisibleInPanel();
    }
    void Tap(const std::shared_ptr<Engine::UI::Element>& element) {
        auto& panel = *element->GetPanel();
        panel.Refresh();
        // The element's box is in panel units while the pointer takes screen positions, so the
        // centre is converted. The refresh above makes sure the box is up to date.
        const auto centre = panel.PanelToScreen(Engine::UI::Centre(element->WorldBound()));
        panel.PointerDown(centre);
        panel.PointerUp(centre);
    }

    Engine::Settings settings;
    Engine::FakeWebClient web;
    Engine::SceneManager scenes;
    Engine::UI::ViewLibrary views;
    std::mutex mutex;
    std::vector<Raised> raised;
    std::vector<Engine::Subscription> subscriptions;
    // Declared after mutex, raised and subscriptions, so it is destroyed before them and its
    // handlers never outlive what they write to.
    std::unique_ptr<LocalRewardedVideoSdk> sdk;
    int fills = 0;
};

TEST_F(LocalRewardedVideoSdkTest, AWatchedVideoIsRewardedOnlyOnceTheNetworkGrantsItAndClosesOnTheButton) {
    Start();
    EXPECT_FALSE(sdk->IsReady(kPlacement));
    ASSERT_TRUE(WaitFor("load"));
    // The event comes on another thread, so readiness gets a wait of its own instead of being
    // taken for granted once load is in.
    ASSERT_TRUE(loop().RunUntil([&] { return sdk->IsReady(kPlacement); }, 1));
    EXPECT_EQ(Last("load").ImpressionId(), "imp-1") << "the network's impression";
    // Requests are kept in the order sent: 0 is the fill, 1 the start and 2 the completion.
    EXPECT_EQ(Json::parse(web.Requests()[0].body), Json({{"placement_id", kPlacement}}));

    ASSERT_TRUE(sdk->Show(kPlacement, kUserId));
    // Showing uses up the loaded video at once, before any frame has run.
    EXPECT_FALSE(sdk->IsReady(kPlacement));
    ASSERT_TRUE(WaitFor("start"));
    EXPECT_EQ(Json::parse(web.Requests()[1].body), Json({{"impression_id", "imp-1"}, {"user_id", kUserId}}));
    ASSERT_TRUE(loop().RunUntil([&] { return Overlay() != nullptr; }, 1));
    EXPECT_EQ(Countdown(), "3") << "the network's length";
    EXPECT_FALSE(Shown(OverlayPart("CloseButton")));
    ASSERT_TRUE(loop().RunUntil([&] { return Countdown() == "1"; }, 3));

    // The network takes two seconds to answer; the reward waits for it.
    web.Push(Engine::WebResponse::Reply(200, R"({"rewarded": true})"), 2);
    ASSERT_TRUE(WaitFor("end"));
    ASSERT_TRUE(loop().RunUntil([&] { return web.Requests().size() == 3; }, 1));
    EXPECT_EQ(Json::parse(web.Requests()[2].body), Json({{"impression_id", "imp-1"}}));
    // The answer takes 2 seconds, so 1.5 seconds after the request there must be no reward yet,
    // although end has been raised.
    RunSeconds(1.5);
    EXPECT_EQ(Count("reward"), 0u);
    ASSERT_TRUE(WaitFor("reward"));
    EXPECT_EQ(Last("reward").ImpressionId(), "imp-1");
    EXPECT_EQ(Posted(), (std::vector<std::string>{"/adnetwork/fill", "/adnetwork/start", "/adnetwork/complete"}))
        << "the client signs nothing: it only tells the network";

    // The button was hidden while the video played and must become visible after it.
    ASSERT_TRUE(loop().RunUntil([&] { return Shown(OverlayPart("CloseButton")); }, 1));
    Tap(OverlayPart("CloseButton"));
    ASSERT_TRUE(WaitFor("close"));
    ASSERT_TRUE(loop().RunUntil([&] { return Overlay() == nullptr; }, 1));
    // Compared before the next load is through, which would add another name to the list.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"load", "start", "end", "reward", "close"}));

    // The next video loads by itself, with an impression of its own.
    ASSERT_TRUE(WaitFor("load", 2));
    EXPECT_EQ(Last("load").ImpressionId(), "imp-2");
    // Held to the end of the test, so no helper that locks, such as Count or Last, may be called
    // after this.
    std::lock_guard lock(mutex);
    EXPECT_TRUE(std::none_of(raised.begin(), raised.end(), [](const Raised& r) { return r.onMainThread; }));
}

TEST_F(LocalRewardedVideoSdkTest, AVideoTheNetworksClockStillPlaysIsCompletedAgainWhenItEnds) {
    Start();
    ASSERT_TRUE(loop().RunUntil([&] { return sdk->IsReady(kPlacement); }, 30));
    ASSERT_TRUE(sdk->Show(kPlacement, kUserId));
    ASSERT_TRUE(WaitFor("start"));
    // Queued for the completion: the network says its own video has half a second left, so the SDK
    // has to ask again instead of failing.
    web.Push(Engine::WebResponse::Reply(425, R"({"error": "the video is still playing", "seconds_left": 0.5})"));

    ASSERT_TRUE(WaitFor("end"));
    ASSERT_TRUE(loop().RunUntil([&] { return web.Requests().size() == 3; }, 1));
    // 0.3 seconds is less than the 0.5 announced, so there are still three requests. The fourth, a
    // second completion, gets the responder's default answer and brings the reward.
    RunSeconds(0.3);
    EXPECT_EQ(web.Requests().size(), 3u) << "not before the network's video ends";
    ASSERT_TRUE(WaitFor("reward", 1, 2));
    EXPECT_EQ(Posted().back(), "/adnetwork/complete");
    EXPECT_EQ(Count("fail"), 0u);
}

TEST_F(LocalRewardedVideoSdkTest, WhatTheNetworkRefusesIsAFailureNeverAReward) {
    struct Case {
        const char* refusedStep;
        const char* failedEvent;
        const char* code;
    };
    for (const Case& c : {Case{"/fill", "load-fail", "network_error"}, Case{"/start", "fail", "network_error"},
                          Case{"/complete", "fail", "not_rewarded"}}) {
        SCOPED_TRACE(c.refusedStep);
        // Cleared while sdk is still null, so events of the last pass do not count in this one.
        raised.clear();
        web.SetResponder([this, refused = std::string(c.refusedStep)](const Engine::WebRequest& request) {
            if (request.url.ends_with(refused)) {
                // Unlike the 425 in the test above, this answer has no seconds_left, so the
                // completion ends in a failure with not_rewarded and no reward.
                return Engine::WebResponse::Reply(425, R"({"error": "the video is still playing"})");
            }
            if (request.url.ends_with("/fill")) {
                return Engine::WebResponse::Reply(200, R"({"impression_id": "imp-9", "video_seconds": 1})");
            }
            return Engine::WebResponse::Reply(200, R"({"started": true})");
        });
        Start();
        // When the fill is refused the placement never becomes ready, so there is nothing to show
        // and the failure comes from loading.
        if (std::string_view(c.refusedStep) != "/fill") {
            ASSERT_TRUE(loop().RunUntil([&] { return sdk->IsReady(kPlacement); }, 30));
            ASSERT_TRUE(sdk->Show(kPlacement, kUserId));
        }
        ASSERT_TRUE(WaitFor(c.failedEvent));
        EXPECT_EQ(Last(c.failedEvent).errorCode, c.code);
        // Two more seconds outlast the one-second video, so a reward that came late would still be
        // caught.
        RunSeconds(2);
        EXPECT_EQ(Count("reward"), 0u);
        EXPECT_EQ(Overlay(), nullptr);
        EXPECT_TRUE(LogContains("ad network: "));
        // The SDK goes before the subscriptions to its events, and both go before the next pass
        // calls Start, which would otherwise add its handlers to the old ones.
        sdk.reset();
        subscriptions.clear();
    }
}

TEST_F(LocalRewardedVideoSdkTest, ATapOnTheAdvertIsAClick) {
    Start();
    ASSERT_TRUE(WaitFor("load"));
    ASSERT_TRUE(loop().RunUntil([&] { return sdk->IsReady(kPlacement); }, 1));
    sdk->Show(kPlacement, kUserId);
    ASSERT_TRUE(loop().RunUntil([&] { return Overlay() != nullptr; }, 1));
    Tap(OverlayPart("LearnMore"));
    ASSERT_TRUE(WaitFor("click"));
    // The click must carry the impression of the video being shown.
    EXPECT_EQ(Last("click").ImpressionId(), Last("start").ImpressionId());
}

TEST_F(LocalRewardedVideoSdkTest, WithoutAFillEveryLoadFailsAndIsTriedAgainLater) {
    auto options = kQuick;
    options.noFill = true;
    Start(options);
    // A second failure within 4 seconds shows that the load was tried again after the 2 seconds of
    // retrySeconds.
    ASSERT_TRUE(WaitFor("load-fail", 2, 4));
    EXPECT_EQ(Last("load-fail").errorCode, LocalRewardedVideoSdk::kNoFillCode);
    EXPECT_EQ(Last("load-fail").placementId, kPlacement);
    EXPECT_FALSE(sdk->IsReady(kPlacement));
    // With nothing loaded, Show returns false and no video starts.
    EXPECT_FALSE(sdk->Show(kPlacement, kUserId));
    EXPECT_EQ(Count("start"), 0u);
}

TEST_F(LocalRewardedVideoSdkTest, AnUninitialisedSdkLoadsNothing) {
    Start(kQuick, false);
    ASSERT_TRUE(WaitFor("load-fail"));
    EXPECT_EQ(Last("load-fail").errorCode, "not_initialised");
}

TEST_F(LocalRewardedVideoSdkTest, AFailingPlaybackIsAFailureWithoutAStartAndTheNextVideoLoads) {
    auto options = kQuick;
    options.failPlayback = true;
    Start(options);
    ASSERT_TRUE(loop().RunUntil([&] { return sdk->IsReady(kPlacement); }, 30));
    ASSERT_TRUE(sdk->Show(kPlacement, kUserId));
    ASSERT_TRUE(WaitFor("fail"));
    EXPECT_EQ(Last("fail").errorCode, LocalRewardedVideoSdk::kPlaybackFailedCode);
    // Checked before the second load arrives, whose impression would be a new one and no longer
    // match the failure.
    EXPECT_EQ(Last("fail").ImpressionId(), Last("load").ImpressionId());
    ASSERT_TRUE(WaitFor("load", 2));
    EXPECT_EQ(Count("start"), 0u);
    EXPECT_EQ(Overlay(), nullptr);
}

TEST_F(LocalRewardedVideoSdkTest, LeavingTheSceneDuringTheVideoClosesItWithoutAReward) {
    scenes.RegisterScene("HomeScene", [](Engine::Scene&) {});
    Start();
    ASSERT_TRUE(loop().RunUntil([&] { return sdk->IsReady(kPlacement); }, 30));
    sdk->Show(kPlacement, kUserId);
    ASSERT_TRUE(loop().RunUntil([&] { return Overlay() != nullptr; }, 1));
    scenes.LoadScene("HomeScene");
    ASSERT_TRUE(WaitFor("close"));
    // Four seconds outlast the 3-second video, so an end or a reward would have come by now had it
    // played on. They also leave time for the next load, which is why the placement is ready again
    // below.
    RunSeconds(4);
    EXPECT_EQ(Count("end"), 0u);
    EXPECT_EQ(Count("reward"), 0u);
    const auto posted = Posted();
    EXPECT_EQ(std::count(posted.begin(), posted.end(), "/adnetwork/complete"), 0);
    EXPECT_TRUE(sdk->IsReady(kPlacement));
}

TEST_F(LocalRewardedVideoSdkTest, WithoutAPlayerTheNetworkHearsOfNoStartButTheRewardStillComes) {
    Start();
    ASSERT_TRUE(loop().RunUntil([&] { return sdk->IsReady(kPlacement); }, 30));
    // With no user there is nobody to name to the network, so neither /start nor /complete is
    // posted, and the reward comes without the network's word.
    sdk->Show(kPlacement, std::nullopt);
    ASSERT_TRUE(WaitFor("reward"));
    EXPECT_EQ(Posted(), std::vector<std::string>{"/adnetwork/fill"});
    EXPECT_TRUE(LogContains("no player the ad network could reward for " + Last("reward").ImpressionId()));
}

}  // namespace
}  // namespace Torvane::Platform
