#pragma once

#include "src/ui/frame/ScreenFrame.h"

#include <functional>
#include <optional>
#include <string>

namespace Torvane::UI {

// The notices and questions of the wallet screens: a title, a text and one or two buttons, over
// a half-dark mask, shown over the screen. Every button closes the alert.
struct WalletAlert {
    std::string Title;
    std::string Content;
    std::string Confirm;
    // A second button that only closes the alert.
    std::optional<std::string> Cancel{};
    // Whether the buttons play the screen's button sound.
    bool ButtonSound = false;
    // Runs after the confirm button closed the alert.
    std::function<void()> OnConfirm{};

    void ShowOver(ScreenFrame& screen) const;
};

}  // namespace Torvane::UI
