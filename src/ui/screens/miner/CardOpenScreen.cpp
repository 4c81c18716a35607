#include "src/ui/screens/miner/CardOpenScreen.h"

#include "engine/core/Log.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UIEvents.h"
#include "src/ui/screens/miner/MindCardBig.h"

#include <utility>

namespace Torvane::UI {

using namespace Engine::UI;

void CardOpenScreen::InitData(std::vector<Model::MinerCard> cards, bool autoClose) {
    _cards = std::move(cards);
    _autoClose = autoClose;
}

void CardOpenScreen::RegisterActions() {
    OnClick("SkipBtn", [this] {
        PlayButtonSound();
        Close();
    });
    _cardPanel = Root()->Q("CardPanel");
    _cardPanel->RegisterCallback<TransitionEndEvent>([this](TransitionEndEvent& event) { OnCardTransitionEnd(event); });
    Root()->Schedule([this] { StartAnimation(); }, kStartDelayMs);
    Root()->Schedule([this] { StartCardAnimation(); }, kStartDelayMs);
}

void CardOpenScreen::StartAnimation() {
    Engine::Log::Info("Start Bg Animation");
    const auto background = Root()->Q("OpenBg");
    background->RegisterCallback<TransitionEndEvent>([background = background.get()](TransitionEndEvent&) {
        background->RemoveFromClassList(kTurningClass);
        // The turn's end is styled at once, so that adding the class again starts a new turn.
        if (const auto panel = background->GetPanel()) {
            panel->Refresh();
        }
        background->Schedule([background] { background->AddToClassList(kTurningClass); });
    });
    background->AddToClassList(kTurningClass);
}

void CardOpenScreen::StartCardAnimation() {
    if (_cardIndex < _cards.size()) {
        if (const auto picture = _cardPanel->Q("cardImg")) {
            picture->Style().SetBackgroundImage({});
        }
        MindCardBig::Show(_cardPanel, *this, &_cards[_cardIndex], false, false);
        _cardPanel->AddToClassList(kShownClass);
        ++_cardIndex;
        PlaySound(kCardSound);
    } else if (_autoClose) {
        Close();
    }
}

// Only the end of a card's growing in paces the reveal: the end of its shrinking away (and of any
// other property the sheet animates with it) schedules nothing, so each card is revealed once and
// the cards follow each other evenly.
void CardOpenScreen::OnCardTransitionEnd(const TransitionEndEvent& event) {
    if (event.property != StyleProperty::Scale || !_cardPanel->ClassListContains(kShownClass)) {
        return;
    }
    if (_cardIndex < _cards.size()) {
        _cardPanel->Schedule([panel = _cardPanel.get()] { panel->RemoveFromClassList(kShownClass); }, kHoldMs);
    }
    _cardPanel->Schedule([this] { StartCardAnimation(); }, kNextCardMs);
}

void CardOpenScreen::Close() {
    OnCloseScreen.Raise();
    ScreenFrame::Close();
}

}  // namespace Torvane::UI
