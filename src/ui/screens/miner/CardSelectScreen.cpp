/*
 * Runs the card list as a one-shot picker. InitData stores the opener's choices, the base class
 * loads the pages, and RenderCards turns each card into an item whose tap comes back through
 * OnSelect. That raises the picked card and closes the screen.
 */
#include "src/ui/screens/miner/CardSelectScreen.h"

#include "engine/scene/GameObject.h"
#include "src/localization/LocalizedViews.h"
#include "src/ui/screens/miner/MindCardSelect.h"

#include <algorithm>

namespace Torvane::UI {

void CardSelectScreen::InitData(std::vector<std::int32_t> ids, int quality, int level, bool multiSelect) {
    _selectedCardIds = std::move(ids);
    _quality = quality;
    // Kept apart from _quality, which a tab tap overwrites. An opener passing 2 gets tabs without
    // click handlers; passing 0 leaves them responding.
    _fixedQuality = quality;
    _level = level;
    _multiSelect = multiSelect;
}

void CardSelectScreen::LoadTemplates() {
    _slotTemplate = LoadTemplate(kItemTemplate);
    LoadTabTemplate();
}

void CardSelectScreen::Clear() { Root()->Q("MinerCardList")->Clear(); }

void CardSelectScreen::RenderCards() {
    Clear();
    const auto list = Root()->Q("MinerCardList");
    // A failed load and an empty collection look the same here: both show the placeholder.
    if (!_cards || _cards->empty()) {
        AddEmptyPlaceholder(*list);
        return;
    }
    for (const auto& card : *_cards) {
        auto item = Localization::Instantiate(*_slotTemplate);
        const bool selected =
            std::find(_selectedCardIds.begin(), _selectedCardIds.end(), card.ID) != _selectedCardIds.end();
        const auto select = MindCardSelect::Show(item, *this, card, _multiSelect, selected);
        select->OnSelect = [this](const Model::MinerCard& picked) { OnSelect(picked); };
        list->Add(std::move(item));
    }
}

void CardSelectScreen::OnSelect(const Model::MinerCard& card) {
    PlayButtonSound();
    // Exactly one card per opening: the screen is gone once the opener has it.
    if (GetGameObject().IsDestroyed()) {
        return;
    }
    OnSelectComplete.Raise(card);
    Close();
}

}  // namespace Torvane::UI
