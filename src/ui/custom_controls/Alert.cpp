/*
 * Fills a dialog template from an option, shows it over an element and passes button clicks to the
 * option's callback. ShowAlert builds, fills and shows in that order, and the alert then lives
 * through whoever holds a reference, normally the element it covers. Click handlers read the
 * stored callback when the click comes and keep the alert alive while they run.
 */
#include "src/ui/custom_controls/Alert.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "src/ui/custom_controls/TutorialManger.h"

namespace Torvane::UI::CustomControls {

using namespace Engine::UI;

Alert::Alert() : ModalDialog(kTypeName, "Alert") {}

std::shared_ptr<Alert> Alert::ShowAlert(const std::shared_ptr<Element>& el, AlertOption option) {
    // Must be a shared pointer, since showing the alert and handling its clicks both call
    // shared_from_this.
    auto alert = std::make_shared<Alert>();
    alert->Fill(std::move(option));
    alert->ShowOver(el);
    return alert;
}

// Looks only at direct children, which is where ShowOver puts an alert. Both texts must match
// exactly.
bool Alert::IsShownOver(const Element& el, std::string_view title, std::string_view content) {
    for (const auto& child : el.Children()) {
        const auto* alert = dynamic_cast<const Alert*>(child.get());
        if (alert != nullptr && alert->Part<Label>("Title")->Text() == title &&
            alert->Part<Label>("Content")->Text() == content) {
            return true;
        }
    }
    return false;
}

void Alert::Fill(AlertOption option) {
    // MaskAlpha is a percentage and the colour takes a fraction, so 70 becomes 0.7.
    Part("MaskView")->Style().SetBackgroundColor(Engine::Color::Black(option.MaskAlpha / 100));
    Part<Label>("Title")->SetText(std::move(option.Title));
    auto content = Part<Label>("Content");
    // Set even when the label is then hidden, so IsShownOver can still match the alert by its
    // content.
    content->SetText(std::move(option.Content));
    if (option.HideContent) {
        content->Hide();
    }
    auto area = Part("contentElement");
    for (auto& child : option.Children) {
        area->Add(std::move(child));
    }
    auto close = Part("CloseButton");
    if (option.ShowCloseButton) {
        close->RegisterCallback<ClickEvent>([this](ClickEvent&) {
            auto self = shared_from_this();  // closing may drop the last reference to the alert
            Close();
        });
    } else {
        close->Hide();
    }
    _callback = std::move(option.ConfirmCallback);
    // The watch button keeps its text in a separate label, while cancel and confirm are their own
    // labels and are passed twice.
    SetUpButton(*Part("WatchButton"), *Part<Label>("WatchLabel"), option.WatchVideoButtonText, AlertAction::Watch);
    auto cancel = Part<Button>("CancelButton");
    SetUpButton(*cancel, *cancel, option.CancelButtonText, AlertAction::Cancel);
    auto confirm = Part<Button>("ConfirmButton");
    SetUpButton(*confirm, *confirm, option.ConfirmButtonText, AlertAction::Confirm);
}

void Alert::SetUpButton(Element& button, TextElement& label, const std::optional<std::string>& text,
                        AlertAction action) {
    // Only an absent text hides the button; an empty one leaves it shown and clickable.
    if (!text) {
        button.Hide();
        return;
    }
    label.SetText(*text);
    // The callback usually closes the alert, which may drop the last reference to it.
    button.RegisterCallback<ClickEvent>([this, action](ClickEvent&) {
        if (_callback) {
            // The running callback is a member of the alert, so this reference also keeps the
            // callback from being destroyed in the middle of its own call.
            auto self = std::static_pointer_cast<Alert>(shared_from_this());
            _callback(action, *self);
        }
    });
}

void Alert::Close() {
    RemoveFromHierarchy();
    // A tutorial stage may have waited for the dialog to go.
    TutorialManger::Instance().NextStage();
}

}  // namespace Torvane::UI::CustomControls
