/*
 * Shows where to pay in a token: a chain selector, the address for the chosen chain with its QR
 * code, and a button that copies it. The address reply is kept in _tokenRechargeInfo and turned
 * into a chain-to-address map for Symbol. A change of the selector runs through OnChainChanged,
 * which looks the chain up, to SetRechargeAddress, which updates the label, the code and the
 * address that CopyAddress uses.
 */
#include "src/ui/screens/wallet/MinerPayScreen.h"

#include "engine/core/Log.h"
#include "engine/ui/DropdownField.h"
#include "engine/ui/Label.h"
#include "platform/Clipboard.h"
#include "src/data/DataManager.h"
#include "src/data/HttpApi.h"
#include "src/ui/screens/wallet/WalletAlert.h"
#include "src/utils/Utils.h"

#include <memory>
#include <sstream>
#include <vector>

namespace Torvane::UI {

using Data::DataManager;
using Data::HttpApi;
using Engine::UI::DropdownField;
using Engine::UI::Label;

namespace {

constexpr std::string_view kPayTips = "TIPS";
constexpr std::string_view kPayOk = "OK";
constexpr std::string_view kRateSymbol = "usdt";

// The rate as a plain number: 7, 6.5.
std::string GeneralNumber(float value) {
    std::ostringstream text;
    // The classic locale fixes the decimal point, whatever the global locale is. The stream's
    // default of six significant digits drops trailing zeros but rounds longer values.
    text.imbue(std::locale::classic());
    text << value;
    return text.str();
}

}  // namespace

void MinerPayScreen::RegisterActions() {
    OnClick("ChangeBtn", [this] { CopyAddress(); });
    _chainChanged = Root()->Q<DropdownField>("ChainSelector")->SubscribeValueChanged([this](auto& event) {
        OnChainChanged(event.newValue);
    });
}

void MinerPayScreen::SubscribeData() {
    WatchRecord(DataManager::Instance().OnMinerDataChanged,
                [this](const Model::MinerData& miner) { SetMinerData(miner); });
}

// Two independent tasks: the ticket count and the addresses arrive in either order, and a failure
// of one does not hold back the other.
void MinerPayScreen::LoadData() {
    Launch(LoadMinerData());
    Launch(LoadRechargeAddress());
}

Engine::Task<void> MinerPayScreen::LoadMinerData() { co_await HttpApi::MinerInfo(Root()); }

Engine::Task<void> MinerPayScreen::LoadRechargeAddress() {
    auto reply = co_await HttpApi::RechargeAddressMap(Root());
    if (!reply) {
        co_return;  // the call frame showed why; the screen keeps what it shows
    }
    _tokenRechargeInfo = std::move(*reply);
    SetRechargeAddressMap();
}

void MinerPayScreen::SetMinerData(const Model::MinerData& data) { SetTitleBarValue(std::to_string(data.Ticket)); }

void MinerPayScreen::SetRechargeAddressMap() {
    if (!_tokenRechargeInfo) {
        return;
    }
    // The rate is a ticket rate for this one symbol, compared with exact case; for other symbols
    // its element is hidden.
    if (Symbol == kRateSymbol) {
        Root()->Q("TokenBalanceEl")->Q<Label>("DataValue")->SetText(GeneralNumber(_tokenRechargeInfo->UsdtTicketRate));
    } else {
        Root()->Q("ExchangeRateEl")->Hide();
    }
    // Filled anew before the selector gets its value, because OnChainChanged looks the chain up in
    // this map. A chain listed twice keeps the last address.
    _addressMap.clear();
    std::vector<std::string> chains;
    // A symbol without an entry leaves the map and the choices empty, and no chain is preselected.
    if (const auto listed = _tokenRechargeInfo->RechargeAddressMap.find(Symbol);
        listed != _tokenRechargeInfo->RechargeAddressMap.end()) {
        for (const auto& address : listed->second) {
            const std::string chain = address.ChainNet.value_or("");
            _addressMap[chain] = address.Address.value_or("");
            chains.push_back(chain);
        }
    }
    const auto selector = Root()->Q<DropdownField>("ChainSelector");
    selector->SetChoices(chains);
    if (!chains.empty()) {
        selector->SetValue(chains.front());
    }
}

void MinerPayScreen::OnChainChanged(const std::string& chain) {
    Engine::Log::Info("chainNet Changed: " + chain);
    _chainNet = chain;
    const auto found = _addressMap.find(chain);
    // An unknown chain passes an empty address, which clears the label and the code instead of
    // leaving those of the former chain.
    SetRechargeAddress(found == _addressMap.end() ? std::string() : found->second);
}

void MinerPayScreen::SetRechargeAddress(const std::string& address) {
    // Kept apart from the label, so the copy button takes the same string that the QR code was
    // made from.
    _address = address;
    Root()->Q<Label>("AddressLabel")->SetText(address);
    const auto code = Root()->Q("QRcode");
    if (address.empty()) {
        code->Style().SetBackgroundImage({});  // no code for no address
        return;
    }
    code->Style().SetBackgroundImage(
        {std::make_shared<const Engine::Picture>(Utils::Utils::GenerateQrImage(address, kQrSize, kQrSize)), {}});
}

void MinerPayScreen::CopyAddress() {
    PlayButtonSound();
    if (_address.empty()) {
        // Nothing to copy yet: the clipboard keeps what it held.
        WalletAlert{.Title = std::string(kPayTips), .Content = "No address to copy yet", .Confirm = std::string(kPayOk)}
            .ShowOver(*this);
        return;
    }
    Platform::Clipboard::Current().SetText(_address);
    Engine::Log::Info("Copy Address: " + _address);
    WalletAlert{.Title = std::string(kPayTips), .Content = "Copy Address Success!", .Confirm = std::string(kPayOk)}
        .ShowOver(*this);
}

}  // namespace Torvane::UI
