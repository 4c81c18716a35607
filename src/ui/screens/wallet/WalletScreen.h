#pragma once

#include "engine/core/Task.h"
#include "engine/ui/ViewTemplate.h"
#include "src/model/PlayerWalletInfo.h"
#include "src/model/TokenInfo.h"
#include "src/ui/frame/ScreenFrame.h"

#include <memory>
#include <string_view>

namespace Torvane::UI {

// Every token balance the player holds on the server, one card per token: a card opens the
// withdraw screen for its token, the title bar's button the withdraw log. The list stays empty
// until the server's wallet arrives.
class WalletScreen : public ScreenFrame {
public:
    static constexpr std::string_view kScreenName = "WalletScreen";
    static constexpr std::string_view kItemTemplate = "WithdrawTokenItem";

    void LoadData() override;
    void SetWalletInfo(const Model::PlayerWalletInfo& wallet);
    void OpenWithdrawScreen(const Model::TokenInfo& token);
    void OpenWithdrawLogScreen();

protected:
    void LoadTemplates() override { _itemTemplate = LoadTemplate(kItemTemplate); }
    void RegisterActions() override;
    void SubscribeData() override;

private:
    Engine::Task<void> LoadWallet();

    std::shared_ptr<const Engine::UI::ViewTemplate> _itemTemplate;
};

}  // namespace Torvane::UI
