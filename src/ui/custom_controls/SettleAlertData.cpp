/*
 * Builds the dialog's data from its five values, taking the token map and both callbacks by value
 * and moving them into their fields.
 */
#include "src/ui/custom_controls/SettleAlertData.h"

namespace Torvane::UI::CustomControls {

SettleAlertData::SettleAlertData(std::int32_t coin, TokenAmounts tokens, bool showWatchButton,
                                 ClickCallback watchCallback, ClickCallback okCallback)
    : Coin(coin),
      Tokens(std::move(tokens)),
      ShowWatchButton(showWatchButton),
      WatchCallback(std::move(watchCallback)),
      OkCallback(std::move(okCallback)) {}

}  // namespace Torvane::UI::CustomControls
