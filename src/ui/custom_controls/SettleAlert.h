#pragma once

#include "src/ui/custom_controls/ModalDialog.h"
#include "src/ui/custom_controls/SettleAlertData.h"

#include <memory>
#include <string_view>

namespace Torvane::UI::CustomControls {

// The end-of-game dialog: the coins and token amounts a game brought in, a watch-video button and
// OK. Neither button closes it; the callbacks decide.
class SettleAlert : public ModalDialog {
public:
    static constexpr std::string_view kTypeName = "SettleAlert";

    SettleAlert();

    // Builds, fills and shows the dialog over `el` and returns it at once.
    static std::shared_ptr<SettleAlert> ShowSettleAlert(const std::shared_ptr<Engine::UI::Element>& el,
                                                        SettleAlertData data);

    // Removes the dialog at once.
    void Close();

private:
    void Fill(SettleAlertData data);
    void OnClick(Engine::UI::Element& button, SettleAlertData::ClickCallback callback);
};

}  // namespace Torvane::UI::CustomControls
