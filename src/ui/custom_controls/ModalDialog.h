#pragma once

#include "src/ui/custom_controls/TemplateControl.h"

#include <memory>
#include <string_view>

namespace Torvane::UI::CustomControls {

// A dialog laid over the whole of a caller's element, its box ("Frame") scaling in when shown.
class ModalDialog : public TemplateControl {
public:
    // How long the box keeps "frame-scale-enter" after the transition class comes on.
    static constexpr double kEnterMilliseconds = 150;

protected:
    ModalDialog(std::string_view type, std::string_view templateKey);

    // Appends the dialog to `el` as its last child, so it covers `el` and everything added before
    // it, and starts the enter animation on the next scheduler tick of `el`.
    void ShowOver(const std::shared_ptr<Engine::UI::Element>& el);
};

}  // namespace Torvane::UI::CustomControls
