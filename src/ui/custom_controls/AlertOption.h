#pragma once

#include "engine/ui/Element.h"
#include "src/ui/custom_controls/AlertAction.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Torvane::UI::CustomControls {

class Alert;

// What an alert shows and whom it tells; callers name the fields they set.
struct AlertOption {
    // Receives every button press but the close cross; it closes the alert itself.
    using AlertCallback = std::function<void(AlertAction action, Alert& alert)>;

    // Opacity of the black mask in percent.
    float MaskAlpha = 0;
    std::string Title{};
    std::string Content{};
    // Placed in the content area, in order.
    std::vector<std::shared_ptr<Engine::UI::Element>> Children{};
    // An absent text hides its button.
    std::optional<std::string> ConfirmButtonText{};
    std::optional<std::string> CancelButtonText{};
    std::optional<std::string> WatchVideoButtonText{};
    bool ShowCloseButton = false;
    // Hides the content label, for alerts whose children carry the content.
    bool HideContent = false;
    // Absent: the confirm, cancel and watch buttons do nothing.
    AlertCallback ConfirmCallback{};
};

}  // namespace Torvane::UI::CustomControls
