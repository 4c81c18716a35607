#pragma once

namespace Torvane::UI {

// The screens of the player's team: registers each screen's class in the screen catalog under
// its view key. Run at start, beside the scenes.
class TeamScreens {
public:
    TeamScreens() = delete;

    static void Register();
};

}  // namespace Torvane::UI
