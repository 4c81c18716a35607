#pragma once

#include "engine/core/Dispatcher.h"
#include "engine/core/Event.h"
#include "platform/RewardedVideoSdk.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Torvane::Utils {

// The client's one contact with the rewarded-video SDK: it keeps the rewarded placement loading,
// shows a video on request, reports each video start and advert click to the game server, and
// tells the last requester whether the reward was earned or the video failed. It grants nothing:
// the requester claims the reward from the server with the impression id of the reward event.
class UtilsTopon {
public:
    // (sender, event): the SDK and what it reported; both null when no video was ready. May be
    // called on the SDK's thread: move to the main thread before touching the UI, DataManager or
    // the server.
    using AdCallBack = std::function<void(Platform::RewardedVideoSdk* sender,
                                          const std::shared_ptr<const Platform::AdEvent>& adEvent)>;

    // Made on first use; start-up makes it so that the first video is loading early.
    static UtilsTopon& Instance();
    // Test fixtures only: the next Instance() makes a fresh one.
    static void ResetForTests();

    UtilsTopon(const UtilsTopon&) = delete;
    UtilsTopon& operator=(const UtilsTopon&) = delete;

    // Shows a video when one is ready, else calls `fail` at once. The pair replaces any earlier
    // one and stays until the next call: later events of the SDK reach it too. Main thread.
    void ShowRewardVideo(AdCallBack reward, AdCallBack fail);

private:
    struct Callbacks {
        AdCallBack reward;
        AdCallBack fail;
    };

    UtilsTopon();

    void Subscribe(Platform::RewardedVideoSdk& sdk);
    Callbacks CurrentCallbacks() const;
    // The reports use the transport, which lives on the main thread.
    void PostReport(bool click, std::string extra);

    static inline std::unique_ptr<UtilsTopon> _instance;

    Engine::Dispatcher& _mainThread;
    std::string _placementId;
    mutable std::mutex _mutex;  // the pair is set on the main thread and read on the SDK's
    Callbacks _callbacks;
    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Torvane::Utils
