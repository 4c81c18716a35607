/*
 * Lets the player pick a token, step an amount of coins and exchange it after a confirmation.
 * LoadAll shows the coins first and then builds the tiles, choosing the first token.
 * SwitchExchangeToken sets the current token and tile that the stepping and the exchange rely on.
 * The amount is read back from its label each time, so ShowAmount is the one place that writes it.
 * After an exchange, the player and wallet are requested again.
 */
#include "src/ui/screens/wallet/ExchangeScreen.h"

#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIEvents.h"
#include "src/data/DataManager.h"
#include "src/data/HttpApi.h"
#include "src/ui/custom_controls/TutorialManger.h"
#include "src/ui/screens/wallet/WalletAlert.h"
#include "src/utils/TextFormat.h"

#include <charconv>
#include <string>

namespace Torvane::UI {

using CustomControls::ExchangeTokenType;
using Data::DataManager;
using Data::HttpApi;
using Engine::UI::Label;
using Utils::TextFormat;

namespace {

constexpr std::string_view kExchangeTips = "Tips";
constexpr std::string_view kExchangeConfirm = "Confirm";
// The tutorial's exchange stage points at the first tile once the list is there.
constexpr double kTutorialDelayMs = 500;

}  // namespace

// The rate counts coins per token, so the amount is divided by it: 100 coins at a rate of 8
// preview 12.5 tokens. The check also keeps a rate of 0 from dividing.
float ExchangeScreen::Preview(std::int32_t coins, float rate) {
    return rate > 0 ? static_cast<float>(coins) / rate : 0.0f;
}

void ExchangeScreen::RegisterActions() {
    OnClick("AddButton", [this] { OnAddClick(); });
    OnClick("MinusButton", [this] { OnMinusClick(); });
    OnClick("ExchangeButton", [this] { OnExchangeClick(); });
}

void ExchangeScreen::SubscribeData() {
    WatchRecord(DataManager::Instance().OnPlayerDataChanged,
                [this](const Model::PlayerData& player) { SetPlayerData(player); });
}

void ExchangeScreen::LoadData() {
    Launch(LoadAll());
    Root()->Schedule([] { CustomControls::TutorialManger::Instance().NextStage(); }, kTutorialDelayMs);
}

// A cached player is shown directly; otherwise the request's answer reaches SetPlayerData through
// the subscription.
Engine::Task<void> ExchangeScreen::LoadAll() {
    if (const auto player = DataManager::Instance().PlayerData.Get()) {
        SetPlayerData(*player);
    } else {
        co_await HttpApi::PlayerInfo(Root());
    }
    co_await LoadExchangeList();  // the last step: awaiting it holds nothing back
}

void ExchangeScreen::SetPlayerData(const Model::PlayerData& data) {
    Engine::Log::Info("SetPlayerData coins " + std::to_string(data.Asset.Ticket));
    Root()->Q("UserCoinBalance")->Q<Label>("DataValue")->SetText(std::to_string(data.Asset.Ticket));
}

// Asked without a host element: a failure only reaches the log, and the tiles stay empty.
Engine::Task<void> ExchangeScreen::LoadExchangeList() {
    const auto tokens = co_await HttpApi::TokenExchangeList(nullptr);
    const auto tiles = Root()->Q("ExchangeTokenItems");
    // Cleared only after the reply, so a reload keeps the old tiles until then, and a failed one
    // leaves none.
    tiles->Clear();
    Root()->Q<Label>("ExchangeRule")->SetText("");
    if (!tokens) {
        co_return;
    }
    for (const auto& token : *tokens) {
        const std::string symbol = token.Symbol.value_or("");
        auto tile = std::make_shared<ExchangeTokenType>(symbol, 0.0f, TextFormat::Upper(symbol), false);
        // The token is captured by copy, because the list it comes from ends with this coroutine
        // while the tile can be tapped long after.
        tile->RegisterCallback<Engine::UI::ClickEvent>(
            [this, token](Engine::UI::ClickEvent&) { SwitchExchangeToken(token); });
        tiles->Add(std::move(tile));
    }
    if (!tokens->empty()) {
        SwitchExchangeToken(tokens->front());
    }
}

void ExchangeScreen::SwitchExchangeToken(const Model::TokenExchangeInfo& token) {
    const std::string symbol = token.Symbol.value_or("");
    Engine::Log::Info("SwitchExchangeToken " + symbol);
    _currentToken = token;
    // Dropped before the search, so that when no tile matches the symbol, StepAmount does not
    // write a preview into the tile chosen before.
    _currentTile.reset();
    for (const auto& child : Root()->Q("ExchangeTokenItems")->Children()) {
        const auto tile = std::dynamic_pointer_cast<ExchangeTokenType>(child);
        if (!tile) {
            continue;
        }
        const bool chosen = tile->Symbol() == symbol;
        tile->SetActive(chosen);
        tile->SetAmount(0);
        if (chosen) {
            _currentTile = tile;
        }
    }
    // The amount starts again at 0, since the steps of the former token need not fit this one. A
    // rate of 2.5 for "abc" then reads "2.5 Coin= 1 ABC ".
    ShowAmount(0);
    Root()
        ->Q<Label>("ExchangeRule")
        ->SetText(TextFormat::Composite("{0} Coin= 1 {1} ",
                                        {TextFormat::Shortest(token.ExchangeRate), TextFormat::Upper(symbol)}));
}

void ExchangeScreen::OnAddClick() { StepAmount(1); }

void ExchangeScreen::OnMinusClick() { StepAmount(-1); }

void ExchangeScreen::StepAmount(int steps) {
    if (!_currentToken) {
        return;
    }
    // Worked out in 64 bits, so a large amount plus a step does not wrap before it is compared
    // with the limits.
    const std::int64_t step = _currentToken->Step;
    const std::int64_t amount = Amount();
    const auto player = DataManager::Instance().PlayerData.Get();
    const std::int64_t coins = player ? player->Asset.Ticket : 0;
    // A step of 0 or less would never move, or move the wrong way.
    if (step > 0) {
        const std::int64_t next = amount + steps * step;
        // A step that would pass a limit is refused whole, not cut to fit. With 100 coins and a
        // step of 20, plus at 90 would give 110 and the amount stays 90; minus at 10 would give
        // -10 and it stays 10.
        if (steps > 0 ? next <= coins : next >= 0) {
            ShowAmount(static_cast<std::int32_t>(next));
        }
    }
    if (_currentTile) {
        _currentTile->SetAmount(Preview(Amount(), _currentToken->ExchangeRate));
    }
}

std::int32_t ExchangeScreen::Amount() const {
    const std::string& text = Root()->Q<Label>("ExchangeValue")->Text();
    std::int32_t amount = 0;
    // from_chars leaves the 0 in place when the text is no number or does not fit, so an
    // unreadable label counts as no amount.
    std::from_chars(text.data(), text.data() + text.size(), amount);
    return amount;
}

void ExchangeScreen::ShowAmount(std::int32_t amount) {
    Root()->Q<Label>("ExchangeValue")->SetText(std::to_string(amount));
}

void ExchangeScreen::OnExchangeClick() {
    PlayButtonSound();
    const std::int32_t amount = Amount();
    if (amount == 0 || !_currentToken) {
        WalletAlert{.Title = std::string(kExchangeTips),
                    .Content = "Exchange amount can not be 0",
                    .Confirm = std::string(kExchangeConfirm),
                    .ButtonSound = true}
            .ShowOver(*this);
        return;
    }
    // Symbol and amount are captured when the dialog is built, so confirming exchanges exactly the
    // values of that tap.
    WalletAlert{
        .Title = std::string(kExchangeTips),
        .Content = "Are you sure to exchange?",
        .Confirm = std::string(kExchangeConfirm),
        .Cancel = "Cancel",
        .ButtonSound = true,
        .OnConfirm = [this, symbol = _currentToken->Symbol.value_or(""), amount] { Launch(Exchange(symbol, amount)); }}
        .ShowOver(*this);
}

Engine::Task<void> ExchangeScreen::Exchange(std::string symbol, std::int32_t amount) {
    const auto exchanged = co_await HttpApi::TokenExchange(std::move(symbol), amount, Root());
    // A failed call ends here, without the success message and without a reload.
    if (!exchanged) {
        co_return;
    }
    WalletAlert{
        .Title = std::string(kExchangeTips), .Content = "Exchange success", .Confirm = std::string(kExchangeConfirm)}
        .ShowOver(*this);
    Launch(RefreshAfterExchange());
}

// The coins went and the tokens came: both records are new.
Engine::Task<void> ExchangeScreen::RefreshAfterExchange() {
    // The new coins reach the balance through the player subscription, not from this reply. The
    // wallet is requested after the player's request has ended.
    co_await HttpApi::PlayerInfo(Root());
    co_await HttpApi::WalletInfo(Root());
}

}  // namespace Torvane::UI
