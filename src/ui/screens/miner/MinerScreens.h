#pragma once

namespace Torvane::UI {

// The screens of the miner economy: registers the card element for view files and each screen's
// class in the screen catalog under its view key. Run at start, beside the scenes.
class MinerScreens {
public:
    MinerScreens() = delete;

    static void Register();
};

}  // namespace Torvane::UI
