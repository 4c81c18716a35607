/*
 * Collects six cards in `_minerCards` and has the server compose them into one. A tap on a slot
 * sets `_slot` and opens the selection, whose event puts the card there, redraws the slots and,
 * for the first card, fixes `_quality` and `_level` and asks for the fee. The action button either
 * resets or starts Compose, whose three outcomes all lead through a message or a reveal to Finish.
 * ShowComposeState reads the cards and `_quality`, so it has to run after either changes.
 */
#include "src/ui/screens/miner/SynthesisScreen.h"

#include "engine/ui/Label.h"
#include "src/data/HttpApi.h"
#include "src/ui/custom_controls/Alert.h"
#include "src/ui/frame/ScreenOpener.h"
#include "src/ui/screens/miner/CardOpenScreen.h"
#include "src/ui/screens/miner/CardSelectScreen.h"
#include "src/ui/screens/miner/MindCardBig.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Torvane::UI {

using namespace Engine::UI;
using CustomControls::Alert;
using CustomControls::AlertAction;
using CustomControls::AlertOption;
using Data::HttpApi;

namespace {

// The view names its slots from zero: "Slot0" to "Slot5".
std::string SlotName(int index) { return "Slot" + std::to_string(index); }

constexpr std::string_view kDisabledClass = "disabled";
constexpr std::string_view kNoFeeClass = "no-fee";

}  // namespace

void SynthesisScreen::RegisterActions() {
    // The base registers the plus that opens the ticket shop; without this call it would not
    // respond.
    TicketScreen::RegisterActions();
    const auto slots = Root()->Q("ComposeContainer");
    for (int i = 0; i < SlotCount; ++i) {
        slots->Q(SlotName(i))->RegisterCallback<ClickEvent>([this, i](ClickEvent&) {
            // Remembered here because the chosen card arrives later, in an event that does not say
            // which slot it is for.
            _slot = i;
            OpenCardSelectScreen();
        });
    }
    OnClick("ExchangeButton", [this] { OnSynthesisClick(); });
}

void SynthesisScreen::PrepareView() { ShowComposeState(); }

void SynthesisScreen::LoadData() { Launch(LoadMinerData()); }

// The call stores the miner and raises its change event, which redraws the ticket balance.
Engine::Task<void> SynthesisScreen::LoadMinerData() {
    co_await HttpApi::MinerInfo(Root());
    // Also after a failed load: the tutorial's stage here does not depend on the answer.
    ScheduleNextTutorialStage();
}

void SynthesisScreen::Refresh() {
    _minerCards.fill(std::nullopt);
    // The fee text changes only when an answer arrives, so without this the next first card would
    // show the old fee until then.
    SetFee(0);
    RendSlots();
    _quality = 0;
    _level = 0;
    ShowComposeState();
}

void SynthesisScreen::RendSlots() {
    const auto slots = Root()->Q("ComposeContainer");
    for (int i = 0; i < SlotCount; ++i) {
        const auto& card = _minerCards[static_cast<std::size_t>(i)];
        MindCardBig::Show(slots->Q(SlotName(i)), *this, card ? &*card : nullptr, false, false);
    }
}

// Lists the ids in slot order and skips gaps: with slots 0 and 3 filled it returns two ids. Its
// size therefore also serves as the count of placed cards.
std::vector<std::int32_t> SynthesisScreen::PlacedCardIds() const {
    std::vector<std::int32_t> ids;
    for (const auto& card : _minerCards) {
        if (card) {
            ids.push_back(card->ID);
        }
    }
    return ids;
}

void SynthesisScreen::OpenCardSelectScreen() {
    PlayButtonSound();
    const auto select = ScreenOpener::Open<CardSelectScreen>(std::string(CardSelectScreen::kScreenName));
    select->InitData(PlacedCardIds(), _quality, _level, true);
    Watch(select->OnSelectComplete, [this](const Model::MinerCard& card) { OnSelectComplete(card); });
}

// Choosing for a filled slot replaces its card and leaves the count as it was.
void SynthesisScreen::OnSelectComplete(const Model::MinerCard& card) {
    PlayButtonSound();
    _minerCards[static_cast<std::size_t>(_slot)] = card;
    RendSlots();
    // True for the first card after opening or a reset. Later cards share its quality and level,
    // so the fee already asked for still holds.
    if (_quality == 0 || _level == 0) {
        _quality = card.Quality;
        _level = card.Level;
        Launch(UpdateComposeInfo());
    }
    // Five placed cards give "Reset", the sixth gives "Synthesis", matching what OnSynthesisClick
    // does with them.
    const bool full = PlacedCardIds().size() == SlotCount;
    Root()->Q("ExchangeButton")->Q<Label>()->SetText(full ? "Synthesis" : "Reset");
    ShowComposeState();
}

Engine::Task<void> SynthesisScreen::UpdateComposeInfo() {
    SetFee(co_await HttpApi::MinerCardComposeInfo(_quality, _level, Root()));
}

void SynthesisScreen::SetFee(std::int32_t fee) {
    Root()->Q("TicketCostPanel")->Q<Label>("DataValue")->SetText(std::to_string(fee));
}

void SynthesisScreen::ShowComposeState() {
    Root()->Q("ExchangeButton")->EnableInClassList(kDisabledClass, PlacedCardIds().empty());
    Root()->Q("TicketCostPanel")->EnableInClassList(kNoFeeClass, _quality == 0);
}

void SynthesisScreen::OnSynthesisClick() {
    if (_composing) {
        return;
    }
    auto ids = PlacedCardIds();
    if (ids.size() < SlotCount) {
        Refresh();
        return;
    }
    // Set before the request starts, so a second tap cannot send the same cards again. It is not
    // cleared afterwards, since every outcome ends by closing the screen.
    _composing = true;
    Launch(Compose(std::move(ids)));
}

// The reply has two levels: an empty outer value means the composition failed, an empty inner one
// that it succeeded without naming the card. Only with both present is there a card to reveal,
// passed on as a list of one.
Engine::Task<void> SynthesisScreen::Compose(std::vector<std::int32_t> ids) {
    const auto composition = co_await HttpApi::MinerCardComposition(std::move(ids), Root());
    if (!composition) {
        ShowSynthesisFailed();
    } else if (!*composition) {
        ShowComposedWithoutCard();
    } else {
        ShowBoxOpen({**composition});
    }
}

// The server took the six cards but did not say what it made: the player finds the new card in
// the collection, which the miner screen reloads.
void SynthesisScreen::ShowComposedWithoutCard() {
    Alert::ShowAlert(Root(), AlertOption{.MaskAlpha = kAlertMaskAlpha,
                                         .Title = "TIPS",
                                         .Content = "Synthesis succeeded, find your new card in My Cards",
                                         .ConfirmButtonText = "OK",
                                         .ConfirmCallback = [this](AlertAction, Alert& alert) {
                                             alert.Close();
                                             Finish();
                                         }});
}

// Whatever the server refused, it may have consumed cards already shown elsewhere: the miner
// screen reloads them.
void SynthesisScreen::ShowSynthesisFailed() {
    Alert::ShowAlert(Root(), AlertOption{.MaskAlpha = kAlertMaskAlpha,
                                         .Title = "Synthesis Failed",
                                         .Content = "Synthesis Failed",
                                         .ConfirmButtonText = "OK",
                                         .CancelButtonText = "CANCEL",
                                         .ConfirmCallback = [this](AlertAction, Alert& alert) {
                                             alert.Close();
                                             Finish();
                                         }});
}

void SynthesisScreen::ShowBoxOpen(std::vector<Model::MinerCard> cards) {
    const auto reveal = ScreenOpener::Open<CardOpenScreen>(std::string(CardOpenScreen::kScreenName));
    reveal->InitData(std::move(cards), false);
    Watch(reveal->OnCloseScreen, [this] { Finish(); });
}

// The event belongs to this screen, so it is raised before closing.
void SynthesisScreen::Finish() {
    OnSynthesisComplete.Raise();
    Close();
}

}  // namespace Torvane::UI
