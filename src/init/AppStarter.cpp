/*
 * Sets up logging, the SDK singletons and the screen's sleep setting at launch, then fetches the
 * remote configuration in a detached coroutine that repeats until a reply comes. Start-up
 * therefore never waits for the network.
 */
#include "src/init/AppStarter.h"

#include "engine/core/Awaitables.h"
#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "src/data/GameConfig.h"
#include "src/data/HttpApi.h"
#include "src/utils/UtilsFirebase.h"
#include "src/utils/UtilsIOS.h"
#include "src/utils/UtilsTopon.h"

#include <algorithm>
#include <random>
#include <sstream>

namespace Torvane::Init {
namespace {

using Engine::Log;

double Jittered(double pause) {
    // One generator serves all calls, seeded once per process, so that clients draw different
    // pauses.
    static std::mt19937 generator{std::random_device{}()};
    // With a jitter of 0.2 the factor lies between 0.8 and 1, so a 30 s pause becomes 24 to 30 s
    // and never exceeds the limit.
    std::uniform_real_distribution<double> share(1.0 - AppStarter::kRetryJitter, 1.0);
    return pause * share(generator);
}

}  // namespace

void AppStarter::OnAppStart() {
    const bool debug = Data::GameConfig::IsDebug();
    // Logged before SetEnabled, which turns the log off in a release build.
    Log::Info(std::string("AppStarter.OnAppStart: ") + (debug ? "development" : "release") + " build");
    Log::SetEnabled(debug);
    Utils::UtilsTopon::Instance();
    Utils::UtilsFirebase::Instance();
    Engine::Device::Current().SetSleepTimeout(Engine::Device::kNeverSleep);
    LoadAppConfig();
}

void AppStarter::OnAppLoaded() {
    Log::Info("AppStarter.OnAppLoaded: first scene loaded");
    Utils::UtilsIOS::CheckTrackingAuthorization();
}

void AppStarter::LoadAppConfig() { LoadUntilAReplyArrives().Detach(); }

Engine::Task<void> AppStarter::LoadUntilAReplyArrives() {
    double pause = kFirstRetryPauseSeconds;
    for (int attempt = 1;; ++attempt) {
        Log::Info("AppStarter.LoadAppConfig: attempt " + std::to_string(attempt));
        const auto config = co_await Data::HttpApi::GetConfig(nullptr);
        if (config) {
            co_return;
        }
        const double wait = Jittered(pause);
        std::ostringstream next;
        next << "UtilsHttpClient.DoRequest Error; next configuration attempt in " << wait << " s";
        Log::Error(next.str());
        co_await Engine::RealDelay(wait);
        // Doubles the unjittered pause, so the steps stay 1, 2, 4, 8, 16 and then 30 seconds.
        pause = std::min(pause * 2, kLongestRetryPauseSeconds);
    }
}

}  // namespace Torvane::Init
