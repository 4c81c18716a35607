#pragma once

#include "src/ui/custom_controls/AlertOption.h"
#include "src/ui/custom_controls/ModalDialog.h"

#include <memory>
#include <string_view>

namespace Torvane::UI::CustomControls {

// The one modal dialog of the client: a darkened mask over the caller's element with a box
// holding a title, a text or custom elements, and up to four buttons. It decides nothing: every
// button but the close cross reports to the option's callback, which closes the alert itself.
class Alert : public ModalDialog {
public:
    static constexpr std::string_view kTypeName = "Alert";

    Alert();

    // Builds, fills and shows an alert on top of `el` and returns it at once.
    static std::shared_ptr<Alert> ShowAlert(const std::shared_ptr<Engine::UI::Element>& el, AlertOption option);
    // Whether an alert with this title and content already lies over `el`.
    static bool IsShownOver(const Engine::UI::Element& el, std::string_view title, std::string_view content);

    // Removes the alert, then lets the tutorial show its next pending stage.
    void Close();

private:
    void Fill(AlertOption option);
    // Puts `text` into the button's label and reports its clicks as `action`; an absent text hides it.
    void SetUpButton(Engine::UI::Element& button, Engine::UI::TextElement& label,
                     const std::optional<std::string>& text, AlertAction action);

    AlertOption::AlertCallback _callback;
};

}  // namespace Torvane::UI::CustomControls
