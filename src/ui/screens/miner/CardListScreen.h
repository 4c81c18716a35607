#pragma once

#include "engine/core/Task.h"
#include "engine/ui/ViewTemplate.h"
#include "src/model/MinerCard.h"
#include "src/ui/frame/PageCounter.h"
#include "src/ui/frame/ScreenFrame.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Torvane::UI {

// What the two screens that list the player's cards share: the strip of quality tabs "QualityTabs"
// (All, then Epic down to Rough) over the paged card list, 20 cards a page. Each screen draws the
// cards itself (RenderCards).
class CardListScreen : public ScreenFrame {
public:
    // The highest card quality: the tabs run from it down to 1.
    static constexpr int MaxQuality = 3;

    static std::string_view QualityName(int quality);

    // Rebuilds the tabs with `quality` active, then reloads the first page.
    void RenderQualityTabs(int quality);
    // Reloads page 1 of the selected quality.
    void RefreshCards();
    // Appends the next page. An empty page leaves the list as it was, with the page counter advanced,
    // so the next load-more asks for the page after it; a failed one leaves the counter too.
    void LoadMoreCards();

    const std::optional<std::vector<Model::MinerCard>>& Cards() const { return _cards; }
    int Quality() const { return _quality; }
    int Page() const { return _pages.Page(); }

protected:
    static constexpr std::string_view kTabTemplate = "MindCardTab";

    // Loads the tab template; screens call it from LoadTemplates.
    void LoadTabTemplate();
    void AddQualityTab(Engine::UI::Element& container, int quality, bool active);
    // Rebuilds the screen's list from Cards().
    virtual void RenderCards() = 0;
    // The level the list is filtered by; 0 lists every level.
    virtual int Level() const { return 0; }
    // Whether a tap on a tab selects its quality.
    virtual bool TabsRespond() const { return true; }

    void Refresh() override { RefreshCards(); }
    void LoadMore() override { LoadMoreCards(); }

    std::shared_ptr<const Engine::UI::ViewTemplate> _tabTemplate;
    std::optional<std::vector<Model::MinerCard>> _cards = std::vector<Model::MinerCard>{};
    int _quality = 0;
    PageCounter _pages;

private:
    Engine::Task<void> LoadFirstPage();
    Engine::Task<void> LoadNextPage();
};

}  // namespace Torvane::UI
