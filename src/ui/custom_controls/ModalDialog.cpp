#include "src/ui/custom_controls/ModalDialog.h"

#include "engine/ui/Panel.h"

namespace Torvane::UI::CustomControls {
namespace {

using Engine::UI::Element;

constexpr std::string_view kEnter = "frame-scale-enter";
constexpr std::string_view kTransition = "frame-scale-transition";
constexpr std::string_view kIdle = "frame-scale-idle";

}  // namespace

ModalDialog::ModalDialog(std::string_view type, std::string_view templateKey) : TemplateControl(type, templateKey) {
    CoverParent();
}

void ModalDialog::ShowOver(const std::shared_ptr<Element>& el) {
    el->Add(shared_from_this());
    auto frame = Part("Frame");
    frame->AddToClassList(kEnter);
    if (auto* panel = el->GetPanel()) {
        panel->Refresh();  // the box must be styled small before the transition class comes on
    }
    // The style sheet gives the classes their motion; the dialog only switches them on time.
    el->Schedule([frame, host = std::weak_ptr<Element>(el)] {
        frame->ToggleInClassList(kTransition);
        if (auto el = host.lock()) {
            el->Schedule(
                [frame] {
                    frame->RemoveFromClassList(kEnter);
                    frame->AddToClassList(kIdle);
                    frame->ToggleInClassList(kTransition);
                },
                kEnterMilliseconds);
        }
    });
}

}  // namespace Torvane::UI::CustomControls
