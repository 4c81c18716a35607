/*
 * Passes the ad wrapper's two outcomes on to a page through one shared helper, which posts the
 * work to the main thread and drops it if the page's object has gone.
 */
#include "src/ui/pages/RewardVideo.h"

#include "engine/core/Loop.h"
#include "engine/scene/GameObject.h"
#include "src/utils/UtilsTopon.h"

#include <memory>
#include <utility>

namespace Torvane::UI {

using Platform::AdEvent;
using Platform::RewardedVideoSdk;

void RewardVideo::Show(const Engine::Component& page, std::function<void(const std::string& adId)> rewarded,
                       std::function<void()> failed) {
    // Whatever thread the SDK reports on, the page hears of it on the main thread, if it is still there.
    auto onMainThread = [&mainThread = Engine::Loop::Current().GetDispatcher(),
                         life = page.GetGameObject().Lifetime()](std::function<void()> work) {
        mainThread.Post([life, work = std::move(work)] {
            // Checked when the posted work runs, not when it is posted, because the page can be
            // destroyed in between.
            if (!life.IsCancelled()) {
                work();
            }
        });
    };
    Utils::UtilsTopon::Instance().ShowRewardVideo(
        [onMainThread, rewarded = std::move(rewarded)](RewardedVideoSdk*, const std::shared_ptr<const AdEvent>& event) {
            // The id is copied out before posting, so the queued work does not need the event. A
            // null event yields an empty id.
            onMainThread([rewarded, adId = event ? event->ImpressionId() : std::string()] { rewarded(adId); });
        },
        [onMainThread, failed = std::move(failed)](RewardedVideoSdk*, const std::shared_ptr<const AdEvent>&) {
            onMainThread(failed);
        });
}

}  // namespace Torvane::UI
