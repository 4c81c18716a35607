/*
 * Runs the life of rewarded videos on an SDK thread, with the overlay and the network exchanges on
 * the main thread. A placement loads after a delay, is filled, becomes ready and is shown. Its
 * video then plays, is confirmed by the network, rewarded and closed, and the placement loads
 * again. Tick drives the timed steps, while OnMainThread and AskNetwork carry work across and
 * back. `_placements` is shared by callers and the SDK thread under `_mutex`, which is released
 * before events are raised.
 */
#include "platform/LocalRewardedVideoSdk.h"

#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"

#include <cmath>
#include <vector>

namespace Torvane::Platform {
namespace {

// Rounded up, so the countdown shows 5 with 4.2 seconds left and reaches 0 only at the end. The
// epsilon keeps a rounding error just above 4 from showing as 5, and an overrun is held at 0.
int WholeSecondsLeft(double seconds) {
    return std::max(0, static_cast<int>(std::ceil(seconds - Engine::Time::kEpsilon)));
}

// Both parameters are taken by value, so the coroutine's own frame keeps them alive while it
// waits.
template <class T>
Engine::Task<void> Relay(Engine::Task<T> exchange, std::function<void(T)> answered) {
    answered(co_await std::move(exchange));
}

}  // namespace

LocalRewardedVideoSdk::Options LocalRewardedVideoSdk::OptionsFrom(const Engine::Settings& settings) {
    Options options;
    options.noFill = settings.GetBool("ad_no_fill");
    options.failPlayback = settings.GetBool("ad_fail_playback");
    return options;
}

LocalRewardedVideoSdk::LocalRewardedVideoSdk(Engine::Loop& loop, Options options)
    : _mainThread(loop.GetDispatcher()), _options(options), _thread(loop, [this](double now) { Tick(now); }) {}

// Work already posted to the main thread holds a token of this lifetime and checks it before using
// `this`, so it does nothing once the object is going away.
LocalRewardedVideoSdk::~LocalRewardedVideoSdk() { _lifetime.Cancel(); }

void LocalRewardedVideoSdk::InitSdk(std::string appId, std::string appKey) {
    if (appId.empty() || appKey.empty()) {
        Engine::Log::Warning("rewarded-video SDK: not initialised without an application id and key");
        return;
    }
    _initialised = true;
    Debug("initialised for " + appId);
}

void LocalRewardedVideoSdk::AddAutoLoadPlacement(std::string placementId) {
    // Posted because LoadNext reads `_now`, which Tick writes on the SDK thread.
    _thread.Post([this, placementId] { LoadNext(placementId, _options.loadSeconds); });
}

bool LocalRewardedVideoSdk::IsReady(std::string_view placementId) const {
    std::lock_guard lock(_mutex);
    const auto found = _placements.find(placementId);
    return found != _placements.end() && found->second.state == State::Ready;
}

bool LocalRewardedVideoSdk::Show(std::string placementId, std::optional<std::int64_t> userId) {
    {
        std::lock_guard lock(_mutex);
        const auto found = _placements.find(placementId);
        if (found == _placements.end() || found->second.state != State::Ready) {
            return false;
        }
        // Marked under the same lock as the test, so a second Show of this placement is refused
        // even before StartVideo has run. Returning true means accepted: a failure to play comes
        // later, through OnAdVideoFail.
        found->second.state = State::Showing;
    }
    _thread.Post([this, placementId, userId] { StartVideo(placementId, userId); });
    return true;
}

void LocalRewardedVideoSdk::Tick(double now) {
    _now = now;
    // The ids are gathered first because FinishLoad takes the lock itself and changes the entries.
    std::vector<std::string> loaded;
    {
        std::lock_guard lock(_mutex);
        for (const auto& [id, placement] : _placements) {
            if (placement.state == State::Loading && Engine::Time::Reached(now, placement.loadsAt)) {
                loaded.push_back(id);
            }
        }
    }
    for (const auto& id : loaded) {
        FinishLoad(id);
    }
    if (_showing && _showing->completeAgainAt && Engine::Time::Reached(now, *_showing->completeAgainAt)) {
        _showing->completeAgainAt.reset();
        AskToComplete();
    }
    if (!_showing || _showing->phase != Phase::Playing) {
        return;
    }
    const int left = WholeSecondsLeft(_showing->endsAt - now);
    // The main thread gets work only when the displayed number changes, not on each tick.
    if (left != _showing->secondsLeft) {
        _showing->secondsLeft = left;
        OnMainThread([this, left] {
            if (_overlay) {
                _overlay->SetSecondsLeft(left);
            }
        });
    }
    if (Engine::Time::Reached(now, _showing->endsAt)) {
        EndVideo();
    }
}

void LocalRewardedVideoSdk::FinishLoad(const std::string& placementId) {
    AdEvent event;
    event.placementId = placementId;
    // Treated as an ordinary failed load, so a placement added before InitSdk is tried again after
    // `retrySeconds`.
    if (!_initialised) {
        event.errorCode = "not_initialised";
        event.errorMessage = "the SDK was not initialised";
        FailLoad(std::move(event));
        return;
    }
    if (_options.noFill) {
        event.errorCode = kNoFillCode;
        event.errorMessage = "no video to show for the placement " + placementId;
        FailLoad(std::move(event));
        return;
    }
    {
        std::lock_guard lock(_mutex);
        // Filling keeps Tick, which picks up only Loading placements, from asking again while the
        // answer is under way.
        _placements[placementId].state = State::Filling;
    }
    AskNetwork<std::optional<AdNetworkClient::Video>>(
        [placementId] { return AdNetworkClient::Fill(placementId); },
        [this, placementId](std::optional<AdNetworkClient::Video> video) { Filled(placementId, video); });
}

void LocalRewardedVideoSdk::Filled(const std::string& placementId, const std::optional<AdNetworkClient::Video>& video) {
    AdEvent event;
    event.placementId = placementId;
    if (!video) {
        event.errorCode = kNetworkErrorCode;
        event.errorMessage = "the ad network gave no video for the placement " + placementId;
        FailLoad(std::move(event));
        return;
    }
    event.impression = {{"id", video->impressionId},
                        {"placement_id", placementId},
                        {"network_name", kNetworkName},
                        {"ad_format", "rewarded_video"},
                        {"video_seconds", video->seconds}};
    {
        std::lock_guard lock(_mutex);
        _placements[placementId] = {State::Ready, 0, event, video->seconds};
    }
    Debug("loaded " + event.ImpressionId() + " for " + placementId);
    OnAdLoad.Raise(event);
}

void LocalRewardedVideoSdk::FailLoad(AdEvent event) {
    // Rescheduled before the event, so handlers run with the next attempt already set.
    LoadNext(event.placementId, _options.retrySeconds);
    Debug("load of " + event.placementId + " failed: " + event.errorMessage);
    OnAdLoadFail.Raise(event);
}

void LocalRewardedVideoSdk::StartVideo(const std::string& placementId, std::optional<std::int64_t> userId) {
    Placement placement;
    {
        std::lock_guard lock(_mutex);
        placement = _placements[placementId];
    }
    // Show guards only its own placement. Two ready placements can both be accepted, and the
    // second is turned away here; its loaded video is used up all the same.
    if (_options.failPlayback || _showing) {
        AdEvent failed = placement.video;
        failed.errorCode = kPlaybackFailedCode;
        failed.errorMessage = _showing ? "another video is on the screen" : "the video failed to play";
        LoadNext(placementId, _options.loadSeconds);
        OnAdVideoFail.Raise(failed);
        return;
    }
    const std::string impressionId = placement.video.ImpressionId();
    _showing = Showing{.video = placement.video, .userId = userId, .videoSeconds = placement.videoSeconds};
    if (!userId) {
        Started(impressionId, true);
        return;
    }
    AskNetwork<bool>([impressionId, userId] { return AdNetworkClient::Start(impressionId, *userId); },
                     [this, impressionId](bool started) { Started(impressionId, started); });
}

void LocalRewardedVideoSdk::Started(const std::string& impressionId, bool started) {
    // The answer may come after the video was closed, and must not act on a later one.
    if (!IsShowing(impressionId)) {
        return;
    }
    const AdEvent video = _showing->video;
    if (!started) {
        _showing.reset();
        AdEvent failed = video;
        failed.errorCode = kNetworkErrorCode;
        failed.errorMessage = "the ad network did not start the video";
        LoadNext(video.placementId, _options.loadSeconds);
        OnAdVideoFail.Raise(failed);
        return;
    }
    const int seconds = WholeSecondsLeft(_showing->videoSeconds);
    _showing->phase = Phase::Playing;
    // Timed from the moment the start is confirmed, not from Show: with `_now` at 100, a video of
    // 15 seconds ends at 115.
    _showing->endsAt = _now + _showing->videoSeconds;
    _showing->secondsLeft = seconds;
    OnMainThread([this, seconds] { OpenOverlay(seconds); });
    Debug("showing " + impressionId);
    OnAdVideoStart.Raise(video);
}

void LocalRewardedVideoSdk::EndVideo() {
    // Leaving Playing stops Tick from ending the video twice, and makes RequestClose wait for the
    // network's answer.
    _showing->phase = Phase::Confirming;
    const AdEvent video = _showing->video;
    OnAdVideoEnd.Raise(video);
    const std::string impressionId = video.ImpressionId();
    if (!_showing->userId) {
        Engine::Log::Warning("rewarded-video SDK: no player the ad network could reward for " + impressionId);
        RewardConfirmed(impressionId);
        return;
    }
    AskToComplete();
}

void LocalRewardedVideoSdk::AskToComplete() {
    ++_showing->completions;
    const std::string impressionId = _showing->video.ImpressionId();
    AskNetwork<AdNetworkClient::Completion>(
        [impressionId] { return AdNetworkClient::Complete(impressionId); },
        [this, impressionId](AdNetworkClient::Completion completion) { Completed(impressionId, completion); });
}

void LocalRewardedVideoSdk::Completed(const std::string& impressionId, const AdNetworkClient::Completion& completion) {
    if (!IsShowing(impressionId)) {
        return;  // closed meanwhile
    }
    if (completion.rewarded) {
        RewardConfirmed(impressionId);
        return;
    }
    // With `_now` at 115 and 2 seconds left at the network, Tick asks again at 117. `completions`
    // bounds the repeats; after the last one allowed, the video fails below.
    if (completion.secondsLeft > 0 && _showing->completions < kMaxCompletions) {
        // Our clock ran a little ahead of the network's: ask again when its video has ended.
        _showing->completeAgainAt = _now + completion.secondsLeft;
        return;
    }
    AdEvent failed = _showing->video;
    failed.errorCode = kNotRewardedCode;
    failed.errorMessage = "the ad network granted no reward for the video";
    // Listeners get the failure first, then the closing event from CloseVideo.
    OnAdVideoFail.Raise(failed);
    CloseVideo();
}

void LocalRewardedVideoSdk::RewardConfirmed(const std::string& impressionId) {
    if (!IsShowing(impressionId)) {
        return;
    }
    // From here on RequestClose closes at once. OnReward is raised before the close, so a player
    // who asked to close during the confirmation still gets the reward.
    _showing->phase = Phase::Rewarded;
    OnReward.Raise(_showing->video);
    if (_showing->closeWhenRewarded) {
        CloseVideo();
        return;
    }
    OnMainThread([this] {
        if (_overlay) {
            _overlay->OfferClose();
        }
    });
}

bool LocalRewardedVideoSdk::IsShowing(const std::string& impressionId) const {
    return _showing && _showing->video.ImpressionId() == impressionId;
}

void LocalRewardedVideoSdk::RequestClose() {
    if (!_showing) {
        return;
    }
    if (_showing->phase == Phase::Confirming) {
        _showing->closeWhenRewarded = true;
    } else {
        // Closed while it plays, the video earns nothing.
        CloseVideo();
    }
}

void LocalRewardedVideoSdk::CloseVideo() {
    // Copied because the reset destroys the original, while the reload and the event still need
    // it.
    const AdEvent video = _showing->video;
    _showing.reset();
    OnMainThread([this] {
        // `_overlay` is emptied before Close and the local holds the overlay meanwhile, so a
        // `gone` handler run from within Close cannot destroy it during the call.
        if (const auto overlay = std::exchange(_overlay, nullptr)) {
            overlay->Close();
        }
    });
    LoadNext(video.placementId, _options.loadSeconds);
    OnAdVideoClosed.Raise(video);
}

void LocalRewardedVideoSdk::LoadNext(const std::string& placementId, double after) {
    std::lock_guard lock(_mutex);
    // Replaces the whole entry, dropping the used video, or creates it for a new placement. With
    // `_now` at 40 and `after` 2, the load falls due at 42. The lock is taken here, so a caller
    // must not hold it.
    _placements[placementId] = {State::Loading, _now + after, {}};
}

void LocalRewardedVideoSdk::Debug(const std::string& line) const {
    if (_logDebug) {
        Engine::Log::Info("rewarded-video SDK: " + line);
    }
}

void LocalRewardedVideoSdk::OnMainThread(std::function<void()> work) {
    _mainThread.Post([token = _lifetime.Token(), work = std::move(work)] {
        if (!token.IsCancelled()) {
            work();
        }
    });
}

template <class T>
void LocalRewardedVideoSdk::AskNetwork(std::function<Engine::Task<T>()> exchange, std::function<void(T)> answered) {
    // `exchange` is called on the main thread and its answer is posted back to the SDK thread, so
    // `answered` can work with `_showing` there. The token is captured by value because the
    // exchange may finish after this object is gone.
    OnMainThread([this, exchange = std::move(exchange), answered = std::move(answered), token = _lifetime.Token()] {
        Relay<T>(exchange(), [this, answered, token](T answer) {
            if (!token.IsCancelled()) {
                _thread.Post([answered, answer = std::move(answer)] { answered(answer); });
            }
        }).Detach();
    });
}

void LocalRewardedVideoSdk::OpenOverlay(int secondsLeft) {
    const auto token = _lifetime.Token();
    const auto onSdkThread = [this, token](void (LocalRewardedVideoSdk::*step)()) {
        if (!token.IsCancelled()) {
            _thread.Post([this, step] { (this->*step)(); });
        }
    };
    VideoOverlay::Handlers handlers{
        .closeTapped = [onSdkThread] { onSdkThread(&LocalRewardedVideoSdk::RequestClose); },
        .advertTapped = [onSdkThread] { onSdkThread(&LocalRewardedVideoSdk::Click); },
        .gone =
            [this, token, onSdkThread] {
                if (!token.IsCancelled()) {
                    _overlay.reset();
                    onSdkThread(&LocalRewardedVideoSdk::RequestClose);
                }
            },
    };
    try {
        _overlay = VideoOverlay::Open(secondsLeft, std::move(handlers));
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("rewarded-video SDK: the video cannot be shown: ") + error.what());
        // Without an overlay nobody could tap to close, and `_showing` would keep turning later
        // videos away.
        onSdkThread(&LocalRewardedVideoSdk::RequestClose);
    }
}

void LocalRewardedVideoSdk::Click() {
    // A tap can reach this thread after the video was closed.
    if (_showing) {
        OnAdClick.Raise(_showing->video);
    }
}

}  // namespace Torvane::Platform
