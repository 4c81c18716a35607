/*
 * Draws the player's wallet as token cards and leads from there to the withdraw screens. Loading
 * only asks the server; the answer reaches the screen through the watched wallet record, and
 * SetWalletInfo then rebuilds the list. Clicks go the other way: a card hands its token to the
 * withdraw screen it opens.
 */
#include "src/ui/screens/wallet/WalletScreen.h"

#include "engine/ui/Label.h"
#include "engine/ui/UIEvents.h"
#include "src/data/DataManager.h"
#include "src/data/HttpApi.h"
#include "src/localization/LocalizedViews.h"
#include "src/ui/frame/ScreenOpener.h"
#include "src/ui/screens/wallet/WithdrawLogScreen.h"
#include "src/ui/screens/wallet/WithdrawScreen.h"
#include "src/utils/TextFormat.h"
#include "src/utils/Utils.h"

#include <string>

namespace Torvane::UI {

using Data::DataManager;
using Data::HttpApi;
using Engine::UI::Label;

void WalletScreen::RegisterActions() {
    // The log's button in the title bar; opening the log plays the sound.
    OnClick("RightElement", [this] { OpenWithdrawLogScreen(); });
}

void WalletScreen::SubscribeData() {
    WatchRecord(DataManager::Instance().OnWalletInfoChanged,
                [this](const Model::PlayerWalletInfo& wallet) { SetWalletInfo(wallet); });
}

void WalletScreen::LoadData() {
    // The answer lands in the cache, whose event draws the list.
    Launch(LoadWallet());
}

Engine::Task<void> WalletScreen::LoadWallet() { co_await HttpApi::WalletInfo(Root()); }

void WalletScreen::SetWalletInfo(const Model::PlayerWalletInfo& wallet) {
    const auto container = Root()->Q("items-container");
    // A wallet event redraws the whole list, so the old cards go first, or tokens would appear
    // twice.
    container->Clear();
    for (const auto& token : wallet.TokenList) {
        const std::string symbol = token.Symbol.value_or("");
        auto card = Localization::Instantiate(*_itemTemplate);
        const auto value = card->Q("IconTokenValue");
        // A token without a symbol still gets a card, with the bare class prefix and an empty
        // unit.
        value->AddToClassList("child-img-token-" + symbol);
        value->Q<Label>("DataValue")->SetText(Utils::Utils::FormatFloat(token.Balance, token.Scale));
        value->Q<Label>("unit")->SetText(Utils::TextFormat::Upper(symbol));
        // The token is captured by value because a click may come after the wallet reference has
        // ended.
        card->RegisterCallback<Engine::UI::ClickEvent>(
            [this, token](Engine::UI::ClickEvent&) { OpenWithdrawScreen(token); });
        container->Add(std::move(card));
    }
}

void WalletScreen::OpenWithdrawScreen(const Model::TokenInfo& token) {
    PlayButtonSound();
    // Open returns the new screen, whose Token has to be set before its start-up reads the symbol.
    ScreenOpener::Open<WithdrawScreen>(std::string(WithdrawScreen::kScreenName))->Token = token;
}

void WalletScreen::OpenWithdrawLogScreen() {
    PlayButtonSound();
    ScreenOpener::Open<WithdrawLogScreen>(std::string(WithdrawLogScreen::kScreenName));
}

}  // namespace Torvane::UI
