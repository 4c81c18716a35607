/*
 * Turns a filled-in WalletAlert into an alert over the screen's root and routes its buttons
 * through one callback. A press plays the sound if asked, closes the alert, and only then runs
 * OnConfirm if the button was the confirm one, so the follow-up may open another alert or close
 * the screen.
 */
#include "src/ui/screens/wallet/WalletAlert.h"

#include "src/ui/custom_controls/Alert.h"

namespace Torvane::UI {

using CustomControls::Alert;
using CustomControls::AlertAction;
using CustomControls::AlertOption;

namespace {

constexpr float kWalletMaskAlpha = 50;

}  // namespace

void WalletAlert::ShowOver(ScreenFrame& screen) const {
    // The callback holds copies of ButtonSound and OnConfirm, because a caller's WalletAlert may
    // be a temporary that is gone before a button is pressed. The screen is held by reference and
    // must outlive the alert.
    Alert::ShowAlert(screen.Root(), AlertOption{.MaskAlpha = kWalletMaskAlpha,
                                                .Title = Title,
                                                .Content = Content,
                                                .ConfirmButtonText = Confirm,
                                                .CancelButtonText = Cancel,
                                                .ConfirmCallback = [&screen, sound = ButtonSound, then = OnConfirm](
                                                                       AlertAction action, Alert& alert) {
                                                    if (sound) {
                                                        screen.PlayButtonSound();
                                                    }
                                                    // Closing may free this callback with the alert.
                                                    const auto next = action == AlertAction::Confirm ? then : nullptr;
                                                    alert.Close();
                                                    if (next) {
                                                        next();
                                                    }
                                                }});
}

}  // namespace Torvane::UI
