/*
 * Draws the miner hub from three records (player, miner, slots) and sends the player's actions to
 * the server. Data runs in a circle: a request stores its record, the change event calls the
 * matching setter, and a successful action starts the requests again instead of editing the view.
 * Sub-screens report back through events watched here. `_slot` carries the tapped slot number from
 * the tap to the card choice, and `_slotsRender` ties the countdowns to the drawing they belong
 * to.
 */
#include "src/ui/screens/miner/MinerScreen.h"

#include "engine/ui/UIEvents.h"
#include "src/data/DataManager.h"
#include "src/data/HttpApi.h"
#include "src/localization/LocalizedViews.h"
#include "src/ui/LabelText.h"
#include "src/ui/custom_controls/Alert.h"
#include "src/ui/frame/ScreenOpener.h"
#include "src/ui/screens/miner/CardSelectScreen.h"
#include "src/ui/screens/miner/LuckBoxScreen.h"
#include "src/ui/screens/miner/MindCardBig.h"
#include "src/ui/screens/miner/MinerRankScreen.h"
#include "src/ui/screens/miner/MinerRepairDialog.h"
#include "src/ui/screens/miner/SynthesisScreen.h"

#include <string>

namespace Torvane::UI {

using CustomControls::Alert;
using CustomControls::AlertAction;
using CustomControls::AlertOption;
using Data::DataManager;
using Data::HttpApi;
using Engine::UI::ClickEvent;

namespace {

constexpr int kSynthesisStage = 11;

}  // namespace

void MinerScreen::LoadTemplates() {
    // One template serves both the mounted slots and the items of the card list.
    _slotTemplate = LoadTemplate(kSlotTemplate);
    LoadTabTemplate();
}

void MinerScreen::RegisterActions() {
    OnClick("ReceiveBtn", [this] { ReceiveIncome(); });
    OnClick("LuckBoxBtn", [this] { OpenLuckBoxScreen(); });
    OnClick("MinerRankBtn", [this] { OpenMinerRankScreen(); });
    OnClick("SynthesisBtn", [this] { OpenSynthesisScreen(); });
}

void MinerScreen::SubscribeData() {
    auto& data = DataManager::Instance();
    WatchRecord(data.OnPlayerDataChanged, [this](const Model::PlayerData& player) { SetPlayerData(player); });
    WatchRecord(data.OnMinerDataChanged, [this](const Model::MinerData& miner) { SetMinerData(miner); });
    WatchRecord(data.OnMinerSlotChanged, [this](const Model::MinerSlot& slots) { SetSlotsData(slots); });
}

void MinerScreen::PrepareView() { Root()->Q("MinerCardList")->Clear(); }

void MinerScreen::RegisterTutorial() {
    // The tutorial takes the same path as the button, so a synthesis made during it also reloads
    // this screen.
    RegisterTutorialStage(kSynthesisStage, [this] { OpenSynthesisScreen(); });
}

// The three requests are detached, so the tabs are drawn and the tutorial scheduled without
// waiting for their answers. Passing the current `_quality` keeps the player's tab across a
// reload.
void MinerScreen::LoadData() {
    LoadPlayerData();
    LoadMinerData();
    LoadSlotsData();
    RenderQualityTabs(_quality);
    // Also after a failed load: the tutorial's stage on this screen does not depend on the answers.
    ScheduleNextTutorialStage();
}

// Each call stores its record and raises its change event, which redraws this screen.
void MinerScreen::LoadPlayerData() { HttpApi::PlayerInfo(Root()).Detach(); }

void MinerScreen::LoadMinerData() { HttpApi::MinerInfo(Root()).Detach(); }

void MinerScreen::LoadSlotsData() { HttpApi::MinerCardSlots(Root()).Detach(); }

void MinerScreen::SetPlayerData(const Model::PlayerData& player) {
    SetTitleBarValue(std::to_string(player.Asset.Diamonds));
}

void MinerScreen::SetMinerData(const Model::MinerData& miner) {
    SetLabelText(*Root()->Q("IncomeCapacity"), "DataValue",
                 std::to_string(miner.Income) + " / " + std::to_string(miner.Capacity));
}

// Each drawing gets its own cancel source. The old one is cancelled before the view is cleared, so
// that a countdown of a removed slot cannot fire and start another reload.
void MinerScreen::SetSlotsData(const Model::MinerSlot& slots) {
    // There is no source yet at the first drawing.
    if (_slotsRender) {
        _slotsRender->Cancel();
    }
    _slotsRender = std::make_unique<Engine::CancelSource>();
    const auto view = Root()->Q("SlotsView");
    view->Clear();
    for (std::size_t i = 0; i < slots.Slots.size(); ++i) {
        auto slot = Localization::Instantiate(*_slotTemplate);
        if (const auto& card = slots.Slots[i]) {
            const auto shown =
                MindCardBig::Show(slot->Q("MindCardBig"), *this, &*card, false, true, _slotsRender->Token());
            // A settled card has a new settle time and less durability, and the miner more income:
            // reload the slots, the miner and the card list, once for every slot that settles now
            // (the other countdowns of this drawing stop).
            shown->CountDownEnd = [this] {
                _slotsRender->Cancel();
                LoadSlotsData();
                LoadMinerData();
                RefreshCards();
            };
        } else {
            slot->AddToClassList(MindCardBig::kEmptyClass);
        }
        // Slot numbers start at 1 while the index starts at 0: the first slot sends 1, the third
        // sends 3. Filled and empty slots both take the tap, so a mounted card can be chosen over
        // as well.
        slot->RegisterCallback<ClickEvent>([this, number = static_cast<int>(i) + 1](ClickEvent&) {
            _slot = number;
            OpenCardSelectScreen();
        });
        view->Add(std::move(slot));
    }
    SetLabelText(*Root(), "HarvestLabel", "revenue: " + std::to_string(slots.Harvest) + "/hour");
}

void MinerScreen::RenderCards() {
    const auto list = Root()->Q("MinerCardList");
    list->Clear();
    // Cards not loaded yet and a loaded but empty list look the same to the player: both show the
    // placeholder.
    if (!_cards || _cards->empty()) {
        AddEmptyPlaceholder(*list);
        return;
    }
    for (const auto& card : *_cards) {
        auto item = Localization::Instantiate(*_slotTemplate);
        MindCardBig::Show(item->Q("MindCardBig"), *this, &card, true, false);
        // The handler keeps its own copy of the card, because `_cards` may be replaced by a reload
        // while this item is still on screen.
        item->RegisterCallback<ClickEvent>(
            [this, card](ClickEvent&) { Launch(_repair.Run([this, card] { return Repair(card); })); });
        list->Add(std::move(item));
    }
}

void MinerScreen::ReceiveIncome() {
    Launch(_receipt.Run([this] { return Receive(); }));
}

// A refusal ends here with no alert and no reload. A success reloads the player and the miner
// only; the slots are left as drawn.
Engine::Task<void> MinerScreen::Receive() {
    // Without a host element: a refusal only goes to the log.
    const auto received = co_await HttpApi::MinerReceiveIncome(nullptr);
    if (!received) {
        co_return;
    }
    Alert::ShowAlert(Root(), AlertOption{.MaskAlpha = kAlertMaskAlpha,
                                         .Title = "TIPS",
                                         .Content = "Receive income success!",
                                         .ConfirmButtonText = "OK",
                                         .ConfirmCallback = [](AlertAction, Alert& alert) { alert.Close(); }});
    LoadPlayerData();
    LoadMinerData();
}

void MinerScreen::OpenLuckBoxScreen() {
    PlayButtonSound();
    const auto box = ScreenOpener::Open<LuckBoxScreen>(std::string(LuckBoxScreen::kScreenName));
    // Reloads after each completed draw, without waiting for the luck box to close.
    Watch(box->OnDrawComplete, [this] { LoadData(); });
}

void MinerScreen::OpenCardSelectScreen() {
    PlayButtonSound();
    const auto select = ScreenOpener::Open<CardSelectScreen>(std::string(CardSelectScreen::kScreenName));
    // Passes no placed cards and 0 for both quality and level, unlike the synthesis screen, which
    // passes the ones its placed cards have fixed.
    select->InitData({}, 0, 0, false);
    Watch(select->OnSelectComplete, [this](const Model::MinerCard& card) { OnSelectComplete(card); });
}

void MinerScreen::OpenMinerRankScreen() {
    PlayButtonSound();
    ScreenOpener::Open<MinerRankScreen>(std::string(MinerRankScreen::kScreenName));
}

void MinerScreen::OpenSynthesisScreen() {
    PlayButtonSound();
    const auto synthesis = ScreenOpener::Open<SynthesisScreen>(std::string(SynthesisScreen::kScreenName));
    Watch(synthesis->OnSynthesisComplete, [this] { LoadData(); });
}

// `_slot` is read now and travels by value, so a tap on another slot while the request is on its
// way does not change where this card goes.
void MinerScreen::OnSelectComplete(const Model::MinerCard& card) { Launch(Mount(card.ID, _slot)); }

Engine::Task<void> MinerScreen::Mount(std::int32_t cardID, int slot) {
    const auto mounted = co_await HttpApi::MinerCardMount(cardID, slot, Root());
    // After a refusal the screen keeps what it shows, as nothing was mounted.
    if (mounted) {
        LoadData();
    }
}

// The card is taken by value because a coroutine keeps its parameters across a suspension, while a
// reference could outlive the list item that was tapped. The task ends once the dialog is shown,
// so `_repair` guards the request for the cost and not the time the player takes to decide.
Engine::Task<void> MinerScreen::Repair(Model::MinerCard card) {
    const auto info = co_await HttpApi::MinerCardRepairInfo(card.ID, Root());
    if (!info) {
        co_return;
    }
    // The callback runs only after the dialog's second confirmation; until then no repair has been
    // sent.
    MinerRepairDialog::ShowMinerRepairDialog(
        *this, Root(), *info, [this](const Model::MinerCard& repaired) { Launch(RepairConfirmed(repaired.ID)); });
}

Engine::Task<void> MinerScreen::RepairConfirmed(std::int32_t cardID) {
    // The reply is held before it is tested: GCC 12 loses the frame of a task awaited inside a condition.
    const auto repaired = co_await HttpApi::MinerCardRepair(cardID, Root());
    if (repaired) {
        LoadData();
    }
}

}  // namespace Torvane::UI
