/*
 * Fills the dialog from one data value before showing it, so it appears with its amounts and
 * buttons ready. The data is used up on the way: both callbacks move into the click handlers of
 * their buttons.
 */
#include "src/ui/custom_controls/SettleAlert.h"

#include "engine/ui/Label.h"
#include "src/ui/custom_controls/SettleAssetItem.h"

namespace Torvane::UI::CustomControls {

using namespace Engine::UI;

SettleAlert::SettleAlert() : ModalDialog(kTypeName, "SettleAlert") {}

std::shared_ptr<SettleAlert> SettleAlert::ShowSettleAlert(const std::shared_ptr<Element>& el, SettleAlertData data) {
    auto alert = std::make_shared<SettleAlert>();
    alert->Fill(std::move(data));
    alert->ShowOver(el);
    return alert;
}

void SettleAlert::Fill(SettleAlertData data) {
    Part<Label>("CoinValue")->SetText(std::to_string(data.Coin));
    auto tokenArea = Part("TokenArea");
    tokenArea->Clear();
    // Tokens are added in the order of the map; with none, the loop below does nothing and the
    // emptied area is hidden.
    if (data.Tokens.empty()) {
        tokenArea->Hide();
    }
    for (const auto& [symbol, amount] : data.Tokens) {
        tokenArea->Add(std::make_shared<SettleAssetItem>(symbol, amount));
    }
    auto watch = Part("WatchButton");
    if (data.ShowWatchButton) {
        OnClick(*watch, std::move(data.WatchCallback));
    } else {
        watch->Hide();
    }
    OnClick(*Part("SettleOK"), std::move(data.OkCallback));
}

void SettleAlert::OnClick(Element& button, SettleAlertData::ClickCallback callback) {
    // The handler holds a bare `this`, because a shared_ptr stored in the dialog's own button
    // would keep the dialog alive in a cycle.
    button.RegisterCallback<ClickEvent>([this, callback = std::move(callback)](ClickEvent&) {
        if (callback) {
            // The callback may close the dialog, dropping the last reference to it.
            auto self = std::static_pointer_cast<SettleAlert>(shared_from_this());
            callback(*self);
        }
    });
}

void SettleAlert::Close() { RemoveFromHierarchy(); }

}  // namespace Torvane::UI::CustomControls
