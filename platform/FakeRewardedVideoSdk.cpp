/*
 * Records what a caller asks of the SDK and leaves the raising of events to the test. One ready
 * flag serves all placements, and a successful show clears it.
 */
#include "platform/FakeRewardedVideoSdk.h"

#include <exception>
#include <thread>

namespace Torvane::Platform {

void FakeRewardedVideoSdk::InitSdk(std::string appId, std::string appKey) {
    _appId = std::move(appId);
    _appKey = std::move(appKey);
}

bool FakeRewardedVideoSdk::Show(std::string placementId, std::optional<std::int64_t> userId) {
    if (!_ready) {
        return false;
    }
    _ready = false;
    _shows.push_back({std::move(placementId), userId});
    return true;
}

AdEvent FakeRewardedVideoSdk::Impression(std::string placementId, std::string impressionId) {
    AdEvent event;
    event.impression = {{"id", std::move(impressionId)}, {"placement_id", placementId}};
    event.placementId = std::move(placementId);
    return event;
}

void FakeRewardedVideoSdk::RaiseOnOwnThread(const Engine::Event<const AdEvent&>& event, const AdEvent& adEvent) {
    std::exception_ptr error;
    // Joining before the return keeps the captured references valid. A handler's exception is
    // carried over to the caller, since one that escaped the thread would terminate the program.
    std::thread([&] {
        try {
            event.Raise(adEvent);
        } catch (...) {
            error = std::current_exception();
        }
    }).join();
    if (error) {
        std::rethrow_exception(error);
    }
}

}  // namespace Torvane::Platform
