#pragma once

#include "engine/core/CancelToken.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Loop.h"
#include "engine/core/Settings.h"
#include "platform/AdNetworkClient.h"
#include "platform/RewardedVideoSdk.h"
#include "platform/RewardedVideoThread.h"
#include "platform/VideoOverlay.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace Torvane::Platform {

// The rewarded-video SDK of the development build, in front of the ad network the dev server
// plays (AdNetworkClient). Each placement loads a video from the network after a short wait;
// showing it tells the network the video starts for the player and puts the "VideoOverlay" over
// the screen for the video's length with a countdown; at its end the network, on its own clock,
// signs the reward to the game server, and only then does the SDK raise the reward, after which
// the overlay offers its close button. Every event is raised on the SDK's own thread; its waits
// run on the engine's real time. Settings make it find no video (`ad_no_fill`) or fail the
// playback (`ad_fail_playback`).
class LocalRewardedVideoSdk final : public RewardedVideoSdk {
public:
    static constexpr std::string_view kNetworkName = "torvane-local";
    static constexpr std::string_view kNoFillCode = "no_fill";
    static constexpr std::string_view kPlaybackFailedCode = "playback_failed";
    static constexpr std::string_view kNetworkErrorCode = "network_error";
    static constexpr std::string_view kNotRewardedCode = "not_rewarded";
    // How often the SDK tells the network that a video ended when the network's clock says it
    // still plays.
    static constexpr int kMaxCompletions = 3;

    struct Options {
        double loadSeconds = 2;
        // A failed load tries again after this long.
        double retrySeconds = 15;
        bool noFill = false;
        bool failPlayback = false;
    };

    static Options OptionsFrom(const Engine::Settings& settings);

    LocalRewardedVideoSdk(Engine::Loop& loop, Options options);
    ~LocalRewardedVideoSdk() override;

    void SetLogDebug(bool debug) override { _logDebug = debug; }
    void InitSdk(std::string appId, std::string appKey) override;
    void AddAutoLoadPlacement(std::string placementId) override;
    bool IsReady(std::string_view placementId) const override;
    bool Show(std::string placementId, std::optional<std::int64_t> userId) override;

private:
    enum class State { Loading, Filling, Ready, Showing };
    enum class Phase { Starting, Playing, Confirming, Rewarded };

    struct Placement {
        State state = State::Loading;
        double loadsAt = 0;
        AdEvent video;  // the loaded video's impression, while ready or showing
        double videoSeconds = 0;
    };
    // The video on screen; SDK thread only.
    struct Showing {
        AdEvent video;
        std::optional<std::int64_t> userId;
        double videoSeconds = 0;
        double endsAt = 0;
        int secondsLeft = 0;
        Phase phase = Phase::Starting;
        bool closeWhenRewarded = false;
        int completions = 0;  // asked of the network
        std::optional<double> completeAgainAt{};
    };

    // SDK thread.
    void Tick(double now);
    void FinishLoad(const std::string& placementId);
    void Filled(const std::string& placementId, const std::optional<AdNetworkClient::Video>& video);
    void FailLoad(AdEvent event);
    void StartVideo(const std::string& placementId, std::optional<std::int64_t> userId);
    void Started(const std::string& impressionId, bool started);
    void EndVideo();
    void AskToComplete();
    void Completed(const std::string& impressionId, const AdNetworkClient::Completion& completion);
    void RewardConfirmed(const std::string& impressionId);
    // The video on screen, when it is still the one of `impressionId`.
    bool IsShowing(const std::string& impressionId) const;
    void RequestClose();
    void Click();
    void CloseVideo();
    void LoadNext(const std::string& placementId, double after);
    void Debug(const std::string& line) const;

    // Main thread.
    void OnMainThread(std::function<void()> work);
    // Runs `exchange` with the network on the main thread and hands its answer to `answered` on
    // the SDK thread, while the SDK lives.
    template <class T>
    void AskNetwork(std::function<Engine::Task<T>()> exchange, std::function<void(T)> answered);
    void OpenOverlay(int secondsLeft);

    Engine::Dispatcher& _mainThread;
    const Options _options;
    std::atomic<bool> _logDebug{false};
    std::atomic<bool> _initialised{false};
    mutable std::mutex _mutex;  // the placements: the main thread asks whether one is ready
    std::map<std::string, Placement, std::less<>> _placements;
    double _now = 0;
    std::optional<Showing> _showing;
    std::shared_ptr<VideoOverlay> _overlay;  // main thread
    Engine::CancelSource _lifetime;
    RewardedVideoThread _thread;  // last: it stops before the state it works on goes
};

}  // namespace Torvane::Platform
