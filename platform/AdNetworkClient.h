#pragma once

#include "engine/core/Task.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Torvane::Platform {

// The local rewarded-video SDK's exchanges with the ad network that the dev server plays, plain
// JSON posts to the `dev_origin` (docs/devserver.md): a video for a placement, its start for a
// player, its end. The network itself signs the reward for the game server; the client holds no
// key. Every failure is logged and yields nothing. Main thread.
class AdNetworkClient {
public:
    static constexpr std::string_view kFillPath = "/adnetwork/fill";
    static constexpr std::string_view kStartPath = "/adnetwork/start";
    static constexpr std::string_view kCompletePath = "/adnetwork/complete";
    static constexpr double kTimeoutSeconds = 15;

    struct Video {
        std::string impressionId;
        double seconds = 0;
    };

    AdNetworkClient() = delete;

    struct Completion {
        bool rewarded = false;
        // Above 0 when the video has that long left on the network's clock: ask again then.
        double secondsLeft = 0;
    };

    static Engine::Task<std::optional<Video>> Fill(std::string placementId);
    static Engine::Task<bool> Start(std::string impressionId, std::int64_t userId);
    // Whether the network granted the reward, which it does once the video's length has passed
    // on its clock.
    static Engine::Task<Completion> Complete(std::string impressionId);
};

}  // namespace Torvane::Platform
