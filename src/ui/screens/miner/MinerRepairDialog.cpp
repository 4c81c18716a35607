/*
 * Fills a repair dialog with one card, its durability and its ticket cost, then puts it over the
 * element it was asked from. A tap on OK does not repair at once: Confirm raises a second alert,
 * and that alert's answer closes the dialog and may run the caller's callback. Both steps find the
 * element through the weak `_rootElement`, so it has to be set before either button is used.
 */
#include "src/ui/screens/miner/MinerRepairDialog.h"

#include "engine/ui/Label.h"
#include "engine/ui/UIEvents.h"
#include "src/ui/custom_controls/Alert.h"
#include "src/ui/screens/miner/MindCardBig.h"

#include <cstdlib>
#include <string>

namespace Torvane::UI {

using CustomControls::Alert;
using CustomControls::AlertAction;
using CustomControls::AlertOption;
using Engine::UI::ClickEvent;
using Engine::UI::Element;
using Engine::UI::Label;

namespace {

// Widened to 64 bits before the sign is dropped, because the lowest 32-bit value has no positive
// counterpart in 32 bits. Costs of -25 and 25 both read "25".
std::string Cost(const Model::CardRepairInfo& data) { return std::to_string(std::abs(std::int64_t{data.TicketCost})); }

}  // namespace

MinerRepairDialog::MinerRepairDialog() : ModalDialog(kTypeName, kTemplateKey) {}

std::shared_ptr<MinerRepairDialog> MinerRepairDialog::ShowMinerRepairDialog(ScreenFrame& host,
                                                                            const std::shared_ptr<Element>& el,
                                                                            const Model::CardRepairInfo& data,
                                                                            ClickCallback callback) {
    auto dialog = std::make_shared<MinerRepairDialog>();
    MindCardBig::Show(dialog->Part("CardContainer")->Q("MindCardBig"), host, &data.Card, false, false);
    dialog->Part<Label>("DurabilityProcessLabel")
        ->SetText("Durability：" + std::to_string(data.Card.Durability) + "/" + std::to_string(data.MaxDurability));
    dialog->Part("IconTokenValue")->Q<Label>("DataValue")->SetText(Cost(data));
    // The handlers hold the dialog weakly: the element it is shown over holds the dialog.
    const std::weak_ptr<MinerRepairDialog> weak = dialog;
    // `data` and `callback` are captured as copies: the tap comes after this function has
    // returned, when its parameters are gone.
    dialog->Part("OKBtn")->RegisterCallback<ClickEvent>([weak, data, callback](ClickEvent&) {
        if (const auto self = weak.lock()) {
            self->Confirm(data, callback);
        }
    });
    dialog->Part("CancelBtn")->RegisterCallback<ClickEvent>([weak](ClickEvent&) {
        if (const auto self = weak.lock()) {
            self->Close();
        }
    });
    dialog->_rootElement = el;
    dialog->ShowOver(el);
    return dialog;
}

void MinerRepairDialog::Confirm(const Model::CardRepairInfo& data, const ClickCallback& callback) {
    const auto root = _rootElement.lock();
    // With the element gone there is nothing to show the alert over, so the tap does nothing.
    if (!root) {
        return;
    }
    const std::weak_ptr<MinerRepairDialog> weak = std::static_pointer_cast<MinerRepairDialog>(shared_from_this());
    Alert::ShowAlert(
        root, AlertOption{.MaskAlpha = kAlertMaskAlpha,
                          .Title = "TIPS",
                          .Content = "Are you sure you want to repair the card for " + Cost(data) + " tickets?",
                          .ConfirmButtonText = "OK",
                          .CancelButtonText = "Cancel",
                          .ConfirmCallback = [weak, card = data.Card, callback](AlertAction action, Alert& alert) {
                              // The dialog closes whichever button was pressed. The card and
                              // callback are copies held by the alert, so a confirmed repair still
                              // goes out if the dialog is already gone.
                              if (const auto self = weak.lock()) {
                                  self->Close();
                              }
                              alert.Close();
                              // Calling an empty std::function throws, hence the second test.
                              if (action == AlertAction::Confirm && callback) {
                                  callback(card);
                              }
                          }});
}

void MinerRepairDialog::Close() {
    // Closing twice (Cancel, then the confirmation's button) removes it once.
    const auto root = _rootElement.lock();
    if (root && Parent() == &root->ContentContainer()) {
        root->Remove(*this);
    }
}

}  // namespace Torvane::UI
