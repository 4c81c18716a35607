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

// What an alert shows and whom it tells. Every field may be changed after construction.
class AlertOption {
public:
    // Receives every button press but the close cross; it closes the alert itself.
    using AlertCallback = std::function<void(AlertAction action, Alert& alert)>;

    AlertOption(float maskAlpha, std::string title, std::string content,
                std::vector<std::shared_ptr<Engine::UI::Element>> children,
                std::optional<std::string> confirmButtonText, std::optional<std::string> cancelButtonText,
                std::optional<std::string> watchVideoButtonText, bool showCloseButton, bool hideContent,
                AlertCallback confirmCallback);

    // Opacity of the black mask in percent.
    float MaskAlpha;
    std::string Title;
    std::string Content;
    // Placed in the content area, in order.
    std::vector<std::shared_ptr<Engine::UI::Element>> Children;
    // An absent text hides its button.
    std::optional<std::string> ConfirmButtonText;
    std::optional<std::string> CancelButtonText;
    std::optional<std::string> WatchVideoButtonText;
    bool ShowCloseButton;
    // Hides the content label, for alerts whose children carry the content.
    bool HideContent;
    // Absent: the confirm, cancel and watch buttons do nothing.
    AlertCallback ConfirmCallback;
};

}  // namespace Torvane::UI::CustomControls
