#pragma once

#include "engine/scene/Component.h"

#include <functional>
#include <string>
#include <string_view>

namespace Torvane::UI {

// A rewarded video asked for on behalf of a page. The ad SDK reports on its own thread: what it
// reports is handed to the main thread first, and reaches the page only while the page lives.
class RewardVideo {
public:
    static constexpr std::string_view kFailedText = "Play video failed, please try again later";

    RewardVideo() = delete;

    // Asks the rewarded-video wrapper to show a video. `rewarded` gets the shown advert's impression
    // id when the player earned the reward, `failed` runs when no video was ready or playback failed.
    static void Show(const Engine::Component& page, std::function<void(const std::string& adId)> rewarded,
                     std::function<void()> failed);
};

}  // namespace Torvane::UI
