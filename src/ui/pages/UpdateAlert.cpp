#include "src/ui/pages/UpdateAlert.h"

#include "engine/core/Log.h"
#include "platform/Browser.h"
#include "src/ui/custom_controls/Alert.h"
#include "src/ui/pages/Page.h"

namespace Torvane::UI {

using CustomControls::Alert;
using CustomControls::AlertAction;
using CustomControls::AlertOption;

void UpdateAlert::Show(const std::shared_ptr<Engine::UI::Element>& el, const Model::VersionInfo& version) {
    // The hourly check finds the same version while its alert still stands (a forced update cannot
    // be closed): a second one would only darken the page under another mask.
    const std::string content = version.Content.value_or("");
    if (Alert::IsShownOver(*el, kTitle, content)) {
        return;
    }
    auto openDownload = [url = version.Url.value_or("")](AlertAction action, Alert&) {
        if (action != AlertAction::Confirm) {
            return;
        }
        if (url.empty()) {
            Engine::Log::Warning("the new version has no download address to open");
            return;
        }
        Platform::Browser::Current().Open(url);
    };
    Alert::ShowAlert(el, AlertOption{.MaskAlpha = Page::kAlertMaskAlpha,
                                     .Title = std::string(kTitle),
                                     .Content = content,
                                     .ConfirmButtonText = "UPDATE",
                                     .ShowCloseButton = version.UpdateType != kForcedUpdateType,
                                     .ConfirmCallback = std::move(openDownload)});
}

}  // namespace Torvane::UI
