#pragma once

#include "platform/RewardedVideoSdk.h"

#include <optional>
#include <string>
#include <vector>

namespace Torvane::Platform {

// The rewarded-video SDK of tests: it shows nothing. A test says whether a video is ready and
// raises the SDK's events itself, from the SDK's side of the fence if it likes (RaiseOnOwnThread).
class FakeRewardedVideoSdk final : public RewardedVideoSdk {
public:
    struct Shown {
        std::string placementId;
        std::optional<std::int64_t> userId;
    };

    void SetReady(bool ready) { _ready = ready; }

    void SetLogDebug(bool debug) override { _logDebug = debug; }
    void InitSdk(std::string appId, std::string appKey) override;
    void AddAutoLoadPlacement(std::string placementId) override { _placements.push_back(std::move(placementId)); }
    bool IsReady(std::string_view) const override { return _ready; }
    // A shown video is used up: the next one is not ready until the test says so.
    bool Show(std::string placementId, std::optional<std::int64_t> userId) override;

    std::optional<bool> LogDebug() const { return _logDebug; }
    const std::string& AppId() const { return _appId; }
    const std::string& AppKey() const { return _appKey; }
    const std::vector<std::string>& Placements() const { return _placements; }
    const std::vector<Shown>& Shows() const { return _shows; }

    // An event of the placement's video with the impression `impressionId`.
    static AdEvent Impression(std::string placementId, std::string impressionId);
    // Raises `event` on a thread of its own, as the SDK does, and waits until the handlers are done.
    static void RaiseOnOwnThread(const Engine::Event<const AdEvent&>& event, const AdEvent& adEvent);

private:
    bool _ready = false;
    std::optional<bool> _logDebug;
    std::string _appId;
    std::string _appKey;
    std::vector<std::string> _placements;
    std::vector<Shown> _shows;
};

}  // namespace Torvane::Platform
