#pragma once

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "engine/ui/ViewTemplate.h"
#include "src/model/PlayerData.h"
#include "src/model/PlayerWalletInfo.h"
#include "src/model/TokenInfo.h"
#include "src/model/UserData.h"
#include "src/model/WithdrawConfigItem.h"
#include "src/ui/frame/ScreenFrame.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Torvane::UI {

// Sends one token of the wallet to an outside address: the token's balance and the diamonds, the
// chain network (only those open to withdrawals), the address saved for it shown or edited, and
// the options the server offers, each a fixed amount for diamonds. The server judges every rule;
// the screen only sends nothing without a network.
class WithdrawScreen : public ScreenFrame {
public:
    static constexpr std::string_view kScreenName = "WithdrawScreen";
    static constexpr std::string_view kItemTemplate = "WithdrawCard";

    // Set by the opener before start-up; only its symbol is read afterwards.
    std::optional<Model::TokenInfo> Token;

    void LoadData() override;
    void LoadWithdrawConfig();
    void SetPlayerData(const Model::PlayerData& data);
    void SetWalletInfo(const Model::PlayerWalletInfo& wallet);
    void SetUserData(const Model::UserData& data);
    // The address view with `address`, or the editor filled with it when forced or empty.
    void SetWalletAddress(const std::string& address, bool force);
    void OnChangeAddressClick();
    void OnSaveAddressClick();
    void OnWithdrawItemClick(const Model::WithdrawConfigItem& item);

    // The chain network selected; none until the selector first picks one.
    const std::optional<std::string>& Chain() const { return _chain; }

protected:
    void LoadTemplates() override { _cardTemplate = LoadTemplate(kItemTemplate); }
    void RegisterActions() override;
    void SubscribeData() override;

private:
    Engine::Task<void> LoadAll();
    Engine::Task<void> LoadOptions(int load);
    Engine::Task<void> SaveAddress(std::string chain, std::string address);
    Engine::Task<void> Withdraw(std::int32_t id, std::string chain);
    Engine::Task<void> ReloadUser();
    Engine::Task<void> RefreshAfterWithdrawal();
    void OnChainChanged(const std::string& chain);
    void AddOptionCard(const Model::WithdrawConfigItem& item);
    void ShowClosingNotice();
    std::string SavedAddress() const;
    std::string Symbol() const;
    std::string Unit() const;

    std::shared_ptr<const Engine::UI::ViewTemplate> _cardTemplate;
    std::optional<std::string> _chain;
    std::optional<std::map<std::string, std::string>> _addressMap;
    Engine::Subscription _chainChanged;
    // Only the latest of overlapping option loads fills the cards.
    int _optionLoads = 0;
    bool _closing = false;
};

}  // namespace Torvane::UI
