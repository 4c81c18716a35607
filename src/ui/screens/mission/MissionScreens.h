#pragma once

namespace Torvane::UI {

// The screens of the daily missions and the lifetime achievements (the tasks): registers each screen's class in the
// screen catalog under its view key. Run at start, beside the scenes.
class MissionScreens {
public:
    MissionScreens() = delete;

    static void Register();
};

}  // namespace Torvane::UI
