/*
 * Builds an option from all its values at once, taking them by value and moving the texts,
 * children and callback into the fields.
 */
#include "src/ui/custom_controls/AlertOption.h"

namespace Torvane::UI::CustomControls {

// The three button texts share one type, so the compiler won't notice swapped arguments: the order
// is confirm, cancel, watch.
AlertOption::AlertOption(float maskAlpha, std::string title, std::string content,
                         std::vector<std::shared_ptr<Engine::UI::Element>> children,
                         std::optional<std::string> confirmButtonText, std::optional<std::string> cancelButtonText,
                         std::optional<std::string> watchVideoButtonText, bool showCloseButton, bool hideContent,
                         AlertCallback confirmCallback)
    : MaskAlpha(maskAlpha),
      Title(std::move(title)),
      Content(std::move(content)),
      Children(std::move(children)),
      ConfirmButtonText(std::move(confirmButtonText)),
      CancelButtonText(std::move(cancelButtonText)),
      WatchVideoButtonText(std::move(watchVideoButtonText)),
      ShowCloseButton(showCloseButton),
      HideContent(hideContent),
      ConfirmCallback(std::move(confirmCallback)) {}

}  // namespace Torvane::UI::CustomControls
