/*
 * Runs the withdrawal of one token, from picking a network and an address to sending the request.
 * Cached or fetched records arrive in the Set methods; the wallet fills the chain selector, the
 * selected chain decides which saved address is shown, and the option cards are loaded last.
 * Saving an address and withdrawing follow the same path: a question, a request on confirmation, a
 * success notice, and a reload of the records once that notice is confirmed. The reloaded records
 * come back through the watched events, not through return values.
 */
#include "src/ui/screens/wallet/WithdrawScreen.h"

#include "engine/core/Log.h"
#include "engine/ui/DropdownField.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UIEvents.h"
#include "src/data/DataManager.h"
#include "src/data/HttpApi.h"
#include "src/localization/LocalizedViews.h"
#include "src/ui/custom_controls/TemplateContainerUtils.h"
#include "src/ui/screens/wallet/WalletAlert.h"
#include "src/utils/TextFormat.h"
#include "src/utils/Utils.h"

#include <string>

namespace Torvane::UI {

using CustomControls::TemplateContainerUtils;
using Data::DataManager;
using Data::HttpApi;
using Engine::UI::DropdownField;
using Engine::UI::Label;
using Engine::UI::TextField;
using Utils::TextFormat;

namespace {

constexpr std::string_view kTips = "TIPS";
constexpr std::string_view kOk = "OK";
constexpr std::string_view kCancel = "Cancel";
constexpr std::string_view kClosedClass = "withdraw-card-closed";
constexpr std::string_view kNoNetworkText = "No network open";

}  // namespace

void WithdrawScreen::RegisterActions() {
    OnClick("ChangeBtn", [this] { OnChangeAddressClick(); });
    OnClick("SaveAddressBtn", [this] { OnSaveAddressClick(); });
    _chainChanged = Root()->Q<DropdownField>("ChainSelector")->SubscribeValueChanged([this](auto& event) {
        OnChainChanged(event.newValue);
    });
    // The hint is a separate element, shown only while the field is empty, so typing the first
    // character hides it and deleting the last brings it back.
    const auto editor = Root()->Q("AddressChange");
    editor->Q<TextField>()->RegisterValueChangedCallback(
        [hint = editor->Q("AddressHint")](auto& event) { hint->SetDisplayed(event.newValue.empty()); });
}

void WithdrawScreen::SubscribeData() {
    auto& data = DataManager::Instance();
    WatchRecord(data.OnWalletInfoChanged, [this](const Model::PlayerWalletInfo& wallet) { SetWalletInfo(wallet); });
    WatchRecord(data.OnPlayerDataChanged, [this](const Model::PlayerData& player) { SetPlayerData(player); });
    WatchRecord(data.OnUserDetailChanged, [this](const Model::UserData& user) { SetUserData(user); });
}

void WithdrawScreen::LoadData() { Launch(LoadAll()); }

// User data first, so that the address map is known when the first chain is selected.
Engine::Task<void> WithdrawScreen::LoadAll() {
    auto& data = DataManager::Instance();
    // A record already in the cache is drawn at once; otherwise the request is awaited and its
    // answer reaches the same setter through the watched event. The next record is not looked at
    // until this step is done.
    if (const auto user = data.UserData.Get()) {
        SetUserData(*user);
    } else {
        co_await HttpApi::UserInfo(Root());
    }
    if (const auto player = data.PlayerData.Get()) {
        SetPlayerData(*player);
    } else {
        co_await HttpApi::PlayerInfo(Root());
    }
    if (const auto wallet = data.WalletInfo.Get()) {
        SetWalletInfo(*wallet);
    } else {
        co_await HttpApi::WalletInfo(Root());
    }
}

void WithdrawScreen::SetPlayerData(const Model::PlayerData& data) {
    SetTitleBarValue(std::to_string(data.Asset.Diamonds));
}

void WithdrawScreen::SetWalletInfo(const Model::PlayerWalletInfo& wallet) {
    const auto* token = wallet.GetTokenInfo(Symbol());
    if (token == nullptr) {
        ShowClosingNotice();
        return;
    }
    TemplateContainerUtils::ChangeIconTokenValue(*Root()->Q("TokenBalanceEl"), Symbol(),
                                                 Utils::Utils::FormatFloat(token->Balance, token->Scale), Unit());
    std::vector<std::string> chains;
    for (const auto& network : token->Networks) {
        // A network is offered only if it is open to withdrawals and has a name, as the name is
        // both the choice shown and the key into the address map.
        if (network.CanWithdraw != 0 && network.ChainNet) {
            chains.push_back(*network.ChainNet);
        }
    }
    const auto selector = Root()->Q<DropdownField>("ChainSelector");
    selector->SetChoices(chains);
    // Selecting the first network leads to OnChainChanged, the one place that sets _chain. If no
    // network is open nothing is selected, and a newly opened screen keeps _chain empty.
    if (!chains.empty()) {
        selector->SetValue(chains.front());
    }
    // Comes after the selection because AddOptionCard marks cards as closed while _chain is empty.
    LoadWithdrawConfig();
}

// The wallet no longer holds the token: nothing left to withdraw here.
void WithdrawScreen::ShowClosingNotice() {
    // The exchange returns the old flag: false the first time, true afterwards. Further wallet
    // events without the token therefore don't stack a second notice.
    if (std::exchange(_closing, true)) {
        return;
    }
    WalletAlert{.Title = std::string(kTips),
                .Content = "Your wallet no longer holds " + Unit() + ".",
                .Confirm = std::string(kOk),
                .ButtonSound = true,
                .OnConfirm = [this] { Close(); }}
        .ShowOver(*this);
}

void WithdrawScreen::OnChainChanged(const std::string& chain) {
    _chain = chain;
    Engine::Log::Info("chainNet Changed: " + chain);
    // Not forced, so a network with a saved address shows it and one without opens the empty
    // editor.
    SetWalletAddress(SavedAddress(), false);
}

void WithdrawScreen::SetUserData(const Model::UserData& data) {
    _addressMap = data.AddressMap;
    // Without a saved address for the chain the view is left alone, so a user event doesn't wipe
    // an address being typed.
    if (const std::string saved = SavedAddress(); !saved.empty()) {
        SetWalletAddress(saved, false);
    }
}

std::string WithdrawScreen::SavedAddress() const {
    // Empty stands for three cases alike: no chain selected, no address map received, or no entry
    // for this chain. Callers treat them all as "nothing saved".
    if (!_chain || !_addressMap) {
        return {};
    }
    const auto found = _addressMap->find(*_chain);
    return found == _addressMap->end() ? std::string() : found->second;
}

void WithdrawScreen::SetWalletAddress(const std::string& address, bool force) {
    // Exactly one of the two panels is shown. A saved address with force false gives the view; the
    // same address with force true gives the editor filled with it; an empty address gives the
    // editor either way.
    const bool edit = force || address.empty();
    const auto view = Root()->Q("AddressView");
    const auto editor = Root()->Q("AddressChange");
    view->SetDisplayed(!edit);
    editor->SetDisplayed(edit);
    if (edit) {
        editor->Q<TextField>()->SetValue(address);
        // Set here directly, so the hint doesn't depend on the field's change callback.
        editor->Q("AddressHint")->SetDisplayed(address.empty());
    } else {
        view->Q<Label>("AddressLabel")->SetText(address);
    }
}

void WithdrawScreen::OnChangeAddressClick() {
    PlayButtonSound();
    // Forced, so the editor opens even though an address is saved, with that address as the text
    // to start from.
    SetWalletAddress(SavedAddress(), true);
}

void WithdrawScreen::OnSaveAddressClick() {
    PlayButtonSound();
    const auto field = Root()->Q("AddressChange")->Q<TextField>();
    const std::string address = field->Value();
    // Emptiness is the only check made here; whether the address fits the network is left to the
    // server.
    if (address.empty()) {
        field->Focus();
        WalletAlert{.Title = std::string(kTips), .Content = "Please enter the address", .Confirm = std::string(kOk)}
            .ShowOver(*this);
        return;
    }
    // The address is copied at the click, so the one sent is the one the question showed, even if
    // the field changes meanwhile.
    WalletAlert{.Title = std::string(kTips),
                .Content = "Are you sure to save the address " + address + " ?",
                .Confirm = std::string(kOk),
                .Cancel = std::string(kCancel),
                .ButtonSound = true,
                .OnConfirm = [this, address] { Launch(SaveAddress(_chain.value_or(""), address)); }}
        .ShowOver(*this);
}

// The strings are taken by value so that the coroutine owns them: the alert's callback that passed
// them may be freed while the request is pending.
Engine::Task<void> WithdrawScreen::SaveAddress(std::string chain, std::string address) {
    const auto bound = co_await HttpApi::BindWalletAddress(std::move(chain), std::move(address), Root());
    if (!bound) {
        co_return;  // the call frame showed why; the editor keeps the typed address
    }
    // The editor stays open until this notice is confirmed; the reload then brings the new map,
    // and SetUserData switches to the address view.
    WalletAlert{.Title = std::string(kTips),
                .Content = "Save success",
                .Confirm = std::string(kOk),
                .OnConfirm = [this] { Launch(ReloadUser()); }}
        .ShowOver(*this);
}

void WithdrawScreen::LoadWithdrawConfig() { Launch(LoadOptions(++_optionLoads)); }

Engine::Task<void> WithdrawScreen::LoadOptions(int load) {
    // Cleared before the wait, so cards of the previous load can't be clicked meanwhile; a failed
    // request leaves the list empty.
    Root()->Q("items-container")->Clear();
    const auto options = co_await HttpApi::WithdrawConfig(Root());
    // The number passed in is compared with the newest one. With loads 1 and 2 under way,
    // _optionLoads is 2, so load 1 returns without drawing, whichever answer comes first.
    if (!options || load != _optionLoads) {
        co_return;  // a later load draws the cards
    }
    Root()->Q("items-container")->Clear();
    for (const auto& item : *options) {
        // The answer may hold options for other tokens, which are skipped.
        if (item.Symbol == Symbol()) {
            AddOptionCard(item);
        }
    }
}

void WithdrawScreen::AddOptionCard(const Model::WithdrawConfigItem& item) {
    auto card = Localization::Instantiate(*_cardTemplate);
    card->Q("TokenIcon")->AddToClassList("bg-img-token-" + Symbol());
    const auto title = card->Q<Label>("ItemTitle");
    // The template's own text serves as the pattern for the amount and the unit. It is read from a
    // freshly made card, so the pattern has not been filled in yet.
    title->SetText(TextFormat::Composite(title->Text(), {TextFormat::Shortest(item.Balance), Unit()}));
    TemplateContainerUtils::ChangeIconTokenValue(*card->Q("IconTokenValue"), "", std::to_string(item.Diamond), "");
    const auto tac = card->Q<Label>("TacText");
    tac->SetText(TextFormat::Composite(tac->Text(), {std::to_string(item.TodayTimes), std::to_string(item.DayTimes)}));
    if (!_chain) {
        // No network takes withdrawals of this token, so none can be sent.
        card->AddToClassList(kClosedClass);
        card->Q<Label>("WithdrawAction")->SetText(std::string(kNoNetworkText));
    }
    // Closed cards get the handler too, so a click on one explains why nothing can be sent.
    card->RegisterCallback<Engine::UI::ClickEvent>(
        [this, item](Engine::UI::ClickEvent&) { OnWithdrawItemClick(item); });
    Root()->Q("items-container")->Add(std::move(card));
}

void WithdrawScreen::OnWithdrawItemClick(const Model::WithdrawConfigItem& item) {
    PlayButtonSound();
    // Checked at the click and not taken from the card's look, since the selection may have
    // changed after the card was drawn. It also guards the dereference of _chain below.
    if (!_chain) {
        WalletAlert{.Title = std::string(kTips),
                    .Content = "No network is open to withdrawals of " + Unit() + " now.",
                    .Confirm = std::string(kOk)}
            .ShowOver(*this);
        return;
    }
    // The option's ID and the chain are fixed when the question opens, so a later change of the
    // selector can't redirect a withdrawal already being confirmed.
    WalletAlert{.Title = std::string(kTips),
                .Content = "Are you sure to withdraw " + TextFormat::Shortest(item.Balance) + " " + Unit() + " ?",
                .Confirm = std::string(kOk),
                .Cancel = std::string(kCancel),
                .ButtonSound = true,
                .OnConfirm = [this, id = item.ID, chain = *_chain] { Launch(Withdraw(id, chain)); }}
        .ShowOver(*this);
}

Engine::Task<void> WithdrawScreen::Withdraw(std::int32_t id, std::string chain) {
    const auto requested = co_await HttpApi::WalletTokenWithdraw(id, std::move(chain), Root());
    // On failure no success notice appears and the records are not reloaded.
    if (!requested) {
        co_return;
    }
    WalletAlert{.Title = std::string(kTips),
                .Content = "Withdraw success",
                .Confirm = std::string(kOk),
                .ButtonSound = true,
                .OnConfirm = [this] { Launch(RefreshAfterWithdrawal()); }}
        .ShowOver(*this);
}

// The saved address shows once the server's map holds it.
Engine::Task<void> WithdrawScreen::ReloadUser() { co_await HttpApi::UserInfo(Root()); }

// The withdrawal took the amount and the diamonds: both records are new.
Engine::Task<void> WithdrawScreen::RefreshAfterWithdrawal() {
    // The new wallet passes through SetWalletInfo, which redraws the balance, refills the selector
    // and reloads the option cards; the player record then updates the diamonds in the title bar.
    co_await HttpApi::WalletInfo(Root());
    co_await HttpApi::PlayerInfo(Root());
}

// A screen without a Token and a token without a symbol both give an empty string, so callers need
// no check of their own.
std::string WithdrawScreen::Symbol() const { return Token ? Token->Symbol.value_or("") : std::string(); }

// The upper-case form is for display only, "usdt" becoming "USDT"; lookups and style classes use
// Symbol as it is.
std::string WithdrawScreen::Unit() const { return TextFormat::Upper(Symbol()); }

}  // namespace Torvane::UI
