#pragma once

#include "engine/core/Event.h"
#include "engine/core/ScopedInstance.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Torvane::Platform {

// What the SDK tells about one of its events: the placement, the impression the video belongs
// to, and for a failure the SDK's code and message.
struct AdEvent {
    std::string placementId;
    // The impression's "id" (a UUID) and whatever else the SDK knows of it; empty for a failed load.
    nlohmann::ordered_json impression = nlohmann::ordered_json::object();
    std::string errorCode;
    std::string errorMessage;

    // An empty text when the event has no impression.
    std::string ImpressionId() const;
};

// The rewarded-video advertising SDK: initialisation, placements that keep a video loaded, and
// showing one. Its events may be raised on the SDK's own thread: a handler moves to the main
// thread before it touches the game. The program installs one: the local SDK, or a double in tests.
class RewardedVideoSdk : public Engine::ScopedInstance<RewardedVideoSdk> {
public:
    static constexpr const char* kKindName = "RewardedVideoSdk";

    virtual ~RewardedVideoSdk() = default;

    // The SDK's own diagnostic lines.
    virtual void SetLogDebug(bool debug) = 0;
    virtual void InitSdk(std::string appId, std::string appKey) = 0;
    // Keeps a video of the placement loaded: loads one now, and the next after each show.
    virtual void AddAutoLoadPlacement(std::string placementId) = 0;
    // Main thread.
    virtual bool IsReady(std::string_view placementId) const = 0;
    // Shows the placement's loaded video; false when none is ready. `userId` is the player whose
    // earned reward the ad network confirms to the game server; nothing: no confirmation is sent.
    // Main thread.
    virtual bool Show(std::string placementId, std::optional<std::int64_t> userId) = 0;

    Engine::Event<const AdEvent&> OnAdLoad;
    Engine::Event<const AdEvent&> OnAdLoadFail;
    Engine::Event<const AdEvent&> OnAdVideoStart;
    Engine::Event<const AdEvent&> OnAdVideoEnd;
    Engine::Event<const AdEvent&> OnAdVideoFail;
    Engine::Event<const AdEvent&> OnAdClick;
    Engine::Event<const AdEvent&> OnReward;
    Engine::Event<const AdEvent&> OnAdVideoClosed;

protected:
    RewardedVideoSdk() = default;
};

}  // namespace Torvane::Platform
