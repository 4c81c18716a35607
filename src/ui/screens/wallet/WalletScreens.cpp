/*
 * Fills the screen catalog with the wallet's screens, each class under its own kScreenName.
 * WalletScreen opens two of them by these same names, so registration has to run before a screen
 * is opened.
 */
#include "src/ui/screens/wallet/WalletScreens.h"

#include "src/ui/pages/ScreenCatalog.h"
#include "src/ui/screens/wallet/ExchangeScreen.h"
#include "src/ui/screens/wallet/MinerPayScreen.h"
#include "src/ui/screens/wallet/WalletScreen.h"
#include "src/ui/screens/wallet/WithdrawLogScreen.h"
#include "src/ui/screens/wallet/WithdrawScreen.h"

#include <string>

namespace Torvane::UI {

void WalletScreens::Register() {
    ScreenCatalog::Register<WalletScreen>(std::string(WalletScreen::kScreenName));
    ScreenCatalog::Register<WithdrawScreen>(std::string(WithdrawScreen::kScreenName));
    ScreenCatalog::Register<WithdrawLogScreen>(std::string(WithdrawLogScreen::kScreenName));
    ScreenCatalog::Register<ExchangeScreen>(std::string(ExchangeScreen::kScreenName));
    ScreenCatalog::Register<MinerPayScreen>(std::string(MinerPayScreen::kScreenName));
}

}  // namespace Torvane::UI
