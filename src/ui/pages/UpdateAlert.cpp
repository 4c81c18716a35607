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
                                     .Title = "New Version Available",
                                     .Content = version.Content.value_or(""),
                                     .ConfirmButtonText = "UPDATE",
                                     .ShowCloseButton = version.UpdateType != kForcedUpdateType,
                                     .ConfirmCallback = std::move(openDownload)});
}

}  // namespace Torvane::UI
