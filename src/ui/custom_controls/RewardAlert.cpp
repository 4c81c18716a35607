/*
 * Clones the item template once per reward, sets each clone's icon class and amount text, and
 * passes the clones to the general Alert as its children. The icons are read only while Show runs,
 * whereas onOk moves into the confirm callback and lives on with it.
 */
#include "src/ui/custom_controls/RewardAlert.h"

#include "engine/ui/Label.h"
#include "src/localization/LocalizedViews.h"
#include "src/ui/custom_controls/Alert.h"

namespace Torvane::UI::CustomControls {

void RewardAlert::Show(const std::shared_ptr<Engine::UI::Element>& host, const Engine::UI::ViewTemplate& itemTemplate,
                       const std::vector<Icon>& icons, std::function<void()> onOk) {
    std::vector<std::shared_ptr<Engine::UI::Element>> children;
    for (const auto& icon : icons) {
        auto item = Localization::Instantiate(itemTemplate);
        item->Q("AssetIcon")->AddToClassList(icon.iconClass);
        item->Q<Engine::UI::Label>("AssetValue")->SetText(icon.text);
        children.push_back(std::move(item));
    }
    Alert::ShowAlert(host, AlertOption{.MaskAlpha = kMaskAlpha,
                                       .Title = std::string(kTitle),
                                       .Children = std::move(children),
                                       .ConfirmButtonText = "OK",
                                       .HideContent = true,
                                       .ConfirmCallback = [onOk = std::move(onOk)](AlertAction, Alert& alert) {
                                           // The caller's action runs before the alert closes. An
                                           // empty onOk still closes it, while one that throws
                                           // skips Close().
                                           if (onOk) {
                                               onOk();
                                           }
                                           alert.Close();
                                       }});
}

}  // namespace Torvane::UI::CustomControls
