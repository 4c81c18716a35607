#pragma once

#include "engine/core/Task.h"

namespace Torvane::Init {

// The client's two start-up hooks and the load of the remote configuration.
class AppStarter {
public:
    // Pauses between configuration attempts: the first, the doubling limit, and the share of a
    // pause taken off at random so that many clients do not retry in step.
    static constexpr double kFirstRetryPauseSeconds = 1.0;
    static constexpr double kLongestRetryPauseSeconds = 30.0;
    static constexpr double kRetryJitter = 0.2;

    AppStarter() = delete;

    // Once per process, after the engine has started and before the first scene loads: switches
    // the log by the build, keeps the screen awake and starts loading the configuration.
    static void OnAppStart();
    // Once per process, right after the first scene has loaded.
    static void OnAppLoaded();
    // Starts the configuration load and returns at once. It tries until a reply arrives, with a
    // growing pause after each failure so that a failing server is not hammered.
    static void LoadAppConfig();

private:
    static Engine::Task<void> LoadUntilAReplyArrives();
};

}  // namespace Torvane::Init
