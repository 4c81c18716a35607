/*
 * Connects the rewarded-video SDK's events to the game. The constructor starts the SDK, subscribes
 * to its events and asks for automatic loading; ShowRewardVideo then stores the requester's
 * callbacks and tries to show a video. Reward and failure events go to the stored pair on
 * whichever thread raised them, while start and click events are posted to the main thread as
 * server reports. The mutex guards just the callback pair.
 */
#include "src/utils/UtilsTopon.h"

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Settings.h"
#include "src/data/DataManager.h"
#include "src/data/GameConfig.h"
#include "src/data/HttpApi.h"

namespace Torvane::Utils {
namespace {

using Engine::Log;
using Platform::AdEvent;
using Platform::RewardedVideoSdk;

// The reports' outcome is of no interest, but a failure leaves a diagnostic line.
Engine::Task<void> SendReport(bool click, std::string extra) {
    try {
        if (click) {
            co_await Data::HttpApi::ADVideoClick(std::move(extra), nullptr);
        } else {
            co_await Data::HttpApi::ADVideoPlay(std::move(extra), nullptr);
        }
    } catch (const std::exception& error) {
        // The task is detached by PostReport, so nobody awaits it and the error has to be dealt
        // with here.
        Log::Warning(std::string("Developer ad report failed: ") + error.what());
    }
}

}  // namespace

// The constructor reads the current Loop and Settings, so both must exist before the first call.
UtilsTopon& UtilsTopon::Instance() {
    if (!_instance) {
        _instance.reset(new UtilsTopon());
    }
    return *_instance;
}

void UtilsTopon::ResetForTests() { _instance.reset(); }

UtilsTopon::UtilsTopon()
    : _mainThread(Engine::Loop::Current().GetDispatcher()),
      _placementId(Engine::Settings::Current().GetString("ad_placement_id")) {
    // Leaves the object usable without subscriptions: ShowRewardVideo checks for the SDK again and
    // calls `fail`.
    if (!RewardedVideoSdk::Exists()) {
        Log::Warning("UtilsTopon: no rewarded-video SDK is installed; every video fails");
        return;
    }
    auto& sdk = RewardedVideoSdk::Current();
    const auto& settings = Engine::Settings::Current();
    sdk.SetLogDebug(Data::GameConfig::IsDebug());
    sdk.InitSdk(settings.GetString("ad_app_id"), settings.GetString("ad_app_key"));
    // The handlers are in place before the placement is added, so the events of the first load are
    // not missed.
    Subscribe(sdk);
    sdk.AddAutoLoadPlacement(_placementId);
}

void UtilsTopon::Subscribe(RewardedVideoSdk& sdk) {
    // Looks the callback up when the event arrives, not when subscribing, so it finds the latest
    // pair. The event is copied into shared ownership, which lets the requester keep it after the
    // SDK's handler returns.
    const auto call = [this, &sdk](AdCallBack Callbacks::*which, const AdEvent& event) {
        if (const auto callback = CurrentCallbacks().*which) {
            callback(&sdk, std::make_shared<const AdEvent>(event));
        }
    };
    _subscriptions.push_back(sdk.OnAdLoad.Subscribe(
        [](const AdEvent& event) { Log::Info("Developer callback onAdLoad :" + event.ImpressionId()); }));
    _subscriptions.push_back(sdk.OnAdLoadFail.Subscribe([](const AdEvent& event) {
        Log::Info("Developer callback onAdLoadFail :" + event.placementId + "--erg.code:" + event.errorCode +
                  "--msg:" + event.errorMessage);
    }));
    _subscriptions.push_back(sdk.OnAdVideoStart.Subscribe([this](const AdEvent& event) {
        const std::string extra = event.impression.dump();
        Log::Info("Developer onAdVideoStartEvent------->" + extra);
        PostReport(false, extra);
    }));
    _subscriptions.push_back(sdk.OnAdVideoEnd.Subscribe(
        [](const AdEvent& event) { Log::Info("Developer onAdVideoEndEvent------->" + event.impression.dump()); }));
    _subscriptions.push_back(sdk.OnAdVideoFail.Subscribe([call](const AdEvent& event) {
        Log::Info(event.errorMessage);
        call(&Callbacks::fail, event);
    }));
    _subscriptions.push_back(sdk.OnAdClick.Subscribe([this](const AdEvent& event) {
        Log::Info("Developer callback onAdClick :" + event.placementId);
        PostReport(true, event.impression.dump());
    }));
    _subscriptions.push_back(sdk.OnReward.Subscribe([call](const AdEvent& event) {
        Log::Info("Developer onReward------->" + event.impression.dump());
        call(&Callbacks::reward, event);
    }));
    _subscriptions.push_back(sdk.OnAdVideoClosed.Subscribe(
        [](const AdEvent& event) { Log::Info("Developer onAdVideoClosedEvent------->" + event.impression.dump()); }));
}

// Returns a copy so that the lock is released before a callback runs. A callback that called
// ShowRewardVideo under the lock would try to take the same non-recursive mutex again.
UtilsTopon::Callbacks UtilsTopon::CurrentCallbacks() const {
    std::lock_guard lock(_mutex);
    return _callbacks;
}

void UtilsTopon::PostReport(bool click, std::string extra) {
    // SendReport takes the text by value, so its coroutine keeps its own copy after the posted
    // function is gone.
    _mainThread.Post([click, extra = std::move(extra)] { SendReport(click, extra).Detach(); });
}

void UtilsTopon::ShowRewardVideo(AdCallBack reward, AdCallBack fail) {
    Log::Info("Developer ShowRewardVideo");
    {
        std::lock_guard lock(_mutex);
        // Stored before Show, so events of the new video already find the new pair; the block ends
        // the lock before the SDK is called.
        _callbacks = {reward, fail};
    }
    if (RewardedVideoSdk::Exists()) {
        auto& sdk = RewardedVideoSdk::Current();
        // The ad network confirms the reward to the server for this player.
        const auto& user = Data::DataManager::Instance().UserData.Get();
        const auto userId = user ? std::optional<std::int64_t>(user->UserDetail.ID) : std::nullopt;
        // A video that is ready but refuses to show also falls through to `fail`. Without user
        // data, `userId` is empty and the video may still be shown.
        if (sdk.IsReady(_placementId) && sdk.Show(_placementId, userId)) {
            return;
        }
    }
    if (fail) {
        fail(nullptr, nullptr);
    }
}

}  // namespace Torvane::Utils
