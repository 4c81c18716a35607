/*
 * Lists the draw offers and carries one from a tap to the revealed cards. LoadData starts the
 * miner load and the offer load without waiting for either. An offer's button opens a
 * confirmation, and only its confirm branch launches DrawBox. A successful draw opens the reveal
 * screen and then reloads miner, player and offers, so that the balances and the list catch up
 * with the draw.
 */
#include "src/ui/screens/miner/LuckBoxScreen.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "src/data/HttpApi.h"
#include "src/localization/LocalizedViews.h"
#include "src/ui/custom_controls/Alert.h"
#include "src/ui/frame/ScreenOpener.h"
#include "src/ui/screens/miner/CardOpenScreen.h"
#include "src/utils/TextFormat.h"

#include <cstdlib>
#include <utility>

namespace Torvane::UI {

using namespace Engine::UI;
using CustomControls::Alert;
using CustomControls::AlertAction;
using CustomControls::AlertOption;
using Data::HttpApi;

void LuckBoxScreen::LoadTemplates() { _drawItemTemplate = LoadTemplate(kItemTemplate); }

void LuckBoxScreen::PrepareView() { Root()->Q("BoxContainer")->Clear(); }

void LuckBoxScreen::LoadData() {
    LoadMinerData();
    Launch(LoadDrawConfig());
}

// The call stores the miner and raises its change event, which redraws the ticket balance.
void LuckBoxScreen::LoadMinerData() { HttpApi::MinerInfo(Root()).Detach(); }

Engine::Task<void> LuckBoxScreen::LoadDrawConfig() {
    SetDrawItemData(co_await HttpApi::MinerDrawItems(Root()));
    // Also after a failed load: the tutorial then points at the placeholder's place.
    ScheduleNextTutorialStage();
}

void LuckBoxScreen::SetDrawItemData(const std::optional<std::vector<Model::MinerDrawConfig>>& items) {
    const auto container = Root()->Q("BoxContainer");
    // The offers are loaded again after a successful draw, so the old rows go first or the new
    // ones would be added below them.
    container->Clear();
    if (!items || items->empty()) {
        AddEmptyPlaceholder(*container);
        return;
    }
    for (const auto& offer : *items) {
        auto item = Localization::Instantiate(*_drawItemTemplate);
        item->Q<Label>("Title")->SetText("Include " + Utils::TextFormat::Quantity(offer.CardCount, "card"));
        item->Q("DiamondValue")->Q<Label>("DataValue")->SetText(std::to_string(offer.Ticket));
        // The offer is captured by copy: the list passed in by LoadDrawConfig is a temporary, gone
        // by the time of a tap.
        item->Q("BuyBtn")->RegisterCallback<ClickEvent>([this, offer](ClickEvent&) { ConfirmDraw(offer); });
        container->Add(std::move(item));
    }
}

void LuckBoxScreen::ConfirmDraw(const Model::MinerDrawConfig& offer) {
    const std::string content = "You will get " + Utils::TextFormat::Quantity(offer.CardCount, "card") +
                                " randomly cost " + Utils::TextFormat::Quantity(std::abs(offer.Ticket), "ticket") + ".";
    // The callback keeps only the index, by value, because the alert outlasts this call and the
    // offer reference may not. The absolute value above drops the sign, so a Ticket of -50 is
    // worded as 50.
    Alert::ShowAlert(Root(),
                     AlertOption{.MaskAlpha = kAlertMaskAlpha,
                                 .Title = "TIPS",
                                 .Content = content,
                                 .ConfirmButtonText = "OK",
                                 .CancelButtonText = "Cancel",
                                 .ConfirmCallback = [this, index = offer.Index](AlertAction action, Alert& alert) {
                                     if (action == AlertAction::Confirm) {
                                         Launch(DrawBox(index));
                                     }
                                     alert.Close();
                                 }});
}

Engine::Task<void> LuckBoxScreen::DrawBox(std::int32_t index) {
    auto cards = co_await HttpApi::MinerCardDraw(index, Root());
    // Without cards there is no sound, event or reload, and the offers on display stay as they
    // are.
    if (!cards) {
        co_return;
    }
    PlaySound(kChestSound);
    OnDrawComplete.Raise();
    // The cards are moved out here, so nothing below may read them.
    ShowBoxOpen(std::move(*cards));
    LoadMinerData();
    // The tickets are the home page's coins too, which show the player's record.
    HttpApi::PlayerInfo(Root()).Detach();
    Launch(LoadDrawConfig());
}

void LuckBoxScreen::ShowBoxOpen(std::vector<Model::MinerCard> cards) {
    // InitData has to follow the opening at once, since the reveal reads the cards when its 500 ms
    // start delay ends. The true makes it close itself after the last card.
    ScreenOpener::Open<CardOpenScreen>(std::string(CardOpenScreen::kScreenName))->InitData(std::move(cards), true);
}

}  // namespace Torvane::UI
