#pragma once

#include "engine/core/Event.h"
#include "engine/ui/ViewTemplate.h"
#include "src/model/MinerCard.h"
#include "src/ui/screens/miner/CardListScreen.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Torvane::UI {

// Lets the player pick one card of the collection and hands it to the screen that opened it: the
// miner screen mounts it into a slot, the synthesis screen places it into a compose slot. It shows
// the quality tabs and the paged list of the miner screen, each card a selectable item, and closes
// as soon as a card is picked ("goBack" closes it without one).
class CardSelectScreen : public CardListScreen {
public:
    static constexpr std::string_view kScreenName = "CardSelectScreen";
    static constexpr std::string_view kItemTemplate = "MindCardSelect";

    // The opener calls it right after opening: the ids shown as already selected, the quality the
    // list is fixed to (0: the tabs respond), the level it is filtered by (0: any), and whether the
    // items behave as a multi-select list.
    void InitData(std::vector<std::int32_t> ids, int quality, int level, bool multiSelect);

    // Raised with the picked card, just before the screen closes.
    Engine::Event<const Model::MinerCard&> OnSelectComplete;

    void OnSelect(const Model::MinerCard& card);
    // Empties "MinerCardList".
    void Clear();

protected:
    void LoadTemplates() override;
    void PrepareView() override { Clear(); }
    void LoadData() override { RenderQualityTabs(_quality); }
    void RenderCards() override;
    int Level() const override { return _level; }
    bool TabsRespond() const override { return _fixedQuality == 0; }

private:
    std::shared_ptr<const Engine::UI::ViewTemplate> _slotTemplate;
    std::vector<std::int32_t> _selectedCardIds;
    int _fixedQuality = 0;
    int _level = 0;
    bool _multiSelect = false;
};

}  // namespace Torvane::UI
