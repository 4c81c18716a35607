#pragma once

#include "engine/core/Task.h"
#include "src/model/PlayerData.h"
#include "src/model/TokenExchangeInfo.h"
#include "src/ui/custom_controls/ExchangeTokenType.h"
#include "src/ui/frame/ScreenFrame.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace Torvane::UI {

// Turns coins into tokens at the server's rate: the coins held, a tile per token that previews
// what the chosen amount buys, the rate, and the amount stepped with minus and plus in the
// token's step. The amount lives in the text of "ExchangeValue".
class ExchangeScreen : public ScreenFrame {
public:
    static constexpr std::string_view kScreenName = "ExchangeScreen";

    // The tokens an amount of coins buys at `rate` coins a token; none for a rate of 0 or less.
    static float Preview(std::int32_t coins, float rate);

    void LoadData() override;
    void SwitchExchangeToken(const Model::TokenExchangeInfo& token);
    void OnAddClick();
    void OnMinusClick();
    void OnExchangeClick();
    void SetPlayerData(const Model::PlayerData& data);

protected:
    void RegisterActions() override;
    void SubscribeData() override;

private:
    Engine::Task<void> LoadAll();
    Engine::Task<void> LoadExchangeList();
    Engine::Task<void> Exchange(std::string symbol, std::int32_t amount);
    Engine::Task<void> RefreshAfterExchange();
    // Moves the amount by `steps` of the token's step while it stays within 0 and the coins held.
    void StepAmount(int steps);
    std::int32_t Amount() const;
    void ShowAmount(std::int32_t amount);

    std::optional<Model::TokenExchangeInfo> _currentToken;
    std::shared_ptr<CustomControls::ExchangeTokenType> _currentTile;
};

}  // namespace Torvane::UI
