#pragma once

namespace Torvane::UI {

// The screens of the token wallet: registers each screen's class in the screen catalog under its
// view key. Run at start, beside the scenes.
class WalletScreens {
public:
    WalletScreens() = delete;

    static void Register();
};

}  // namespace Torvane::UI
