#pragma once

#include "src/model/CardRepairInfo.h"
#include "src/model/MinerCard.h"
#include "src/ui/custom_controls/ModalDialog.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Torvane::UI {

class ScreenFrame;

// Shows one worn card with its durability against the maximum and the ticket cost of restoring
// it, over the screen that asked; "OKBtn" asks for a confirmation, whose OK hands the card to the
// caller's callback. The dialog itself sends nothing and plays nothing.
class MinerRepairDialog : public CustomControls::ModalDialog {
public:
    static constexpr std::string_view kTypeName = "MinerRepairDialog";
    static constexpr std::string_view kTemplateKey = "DialogMinerRepair";
    static constexpr float kAlertMaskAlpha = 50;

    using ClickCallback = std::function<void(const Model::MinerCard& card)>;

    MinerRepairDialog();

    // Builds, fills and shows the dialog over `el` and returns it; `host` runs the card's picture load.
    static std::shared_ptr<MinerRepairDialog> ShowMinerRepairDialog(ScreenFrame& host,
                                                                    const std::shared_ptr<Engine::UI::Element>& el,
                                                                    const Model::CardRepairInfo& data,
                                                                    ClickCallback callback);

    // Removes the dialog from the element it was shown over.
    void Close();

private:
    void Confirm(const Model::CardRepairInfo& data, const ClickCallback& callback);

    std::weak_ptr<Engine::UI::Element> _rootElement;
};

}  // namespace Torvane::UI
