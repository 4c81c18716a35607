/*
 * Draws the quality tabs and fetches the card list page by page. A tab tap stores the quality and
 * rebuilds the strip, which ends by launching a first-page load. Both load coroutines take a
 * request from _pages before they await and check it afterwards, so a reply that is no longer
 * current leaves _cards alone. The derived screen's RenderCards then draws the joined list.
 */
#include "src/ui/screens/miner/CardListScreen.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIEvents.h"
#include "src/data/HttpApi.h"
#include "src/localization/LocalizedViews.h"
#include "src/model/MinerCardQuality.h"

#include <iterator>
#include <stdexcept>
#include <string>

namespace Torvane::UI {

using Data::HttpApi;
using Engine::UI::Element;

std::string_view CardListScreen::QualityName(int quality) {
    // A number outside the enumeration matches no case and reaches the throw: 4 gives "no card
    // quality 4: 0 to 3 expected".
    switch (static_cast<Model::MinerCardQuality>(quality)) {
        case Model::MinerCardQuality::All: return "All";
        case Model::MinerCardQuality::Rough: return "Rough";
        case Model::MinerCardQuality::Rare: return "Rare";
        case Model::MinerCardQuality::Epic: return "Epic";
    }
    throw std::invalid_argument("no card quality " + std::to_string(quality) + ": 0 to 3 expected");
}

void CardListScreen::LoadTabTemplate() { _tabTemplate = LoadTemplate(kTabTemplate); }

// The argument only picks the highlighted tab. The load at the end reads _quality, so a caller
// sets that first, as the tab handler does.
void CardListScreen::RenderQualityTabs(int quality) {
    const auto tabs = Root()->Q("QualityTabs");
    if (!tabs) {
        throw std::logic_error("the screen \"" + GetGameObject().Name() + "\" has no \"QualityTabs\"");
    }
    tabs->Clear();
    AddQualityTab(*tabs, 0, quality == 0);
    for (int tab = MaxQuality; tab >= 1; --tab) {
        AddQualityTab(*tabs, tab, tab == quality);
    }
    RefreshCards();
}

void CardListScreen::AddQualityTab(Element& container, int quality, bool active) {
    auto tab = Localization::Instantiate(*_tabTemplate);
    if (active) {
        tab->AddToClassList("active");
    }
    if (const auto name = tab->Q<Engine::UI::Label>("mind-card-type-name")) {
        name->SetText(std::string(QualityName(quality)));
    }
    if (TabsRespond()) {
        tab->RegisterCallback<Engine::UI::ClickEvent>([this, quality](Engine::UI::ClickEvent&) {
            PlayButtonSound();
            _quality = quality;
            RenderQualityTabs(quality);
        });
    }
    container.Add(std::move(tab));
}

void CardListScreen::RefreshCards() { Launch(LoadFirstPage()); }

void CardListScreen::LoadMoreCards() { Launch(LoadNextPage()); }

Engine::Task<void> CardListScreen::LoadFirstPage() {
    const auto request = _pages.First();
    auto cards = co_await HttpApi::MinerCardList(request.page, kPageSize, _quality, Level(), Root());
    if (!_pages.IsCurrent(request)) {
        co_return;
    }
    // A failed load stores an empty optional here, so the earlier cards are dropped and
    // RenderCards has to cope with having no list.
    _cards = std::move(cards);
    RenderCards();
}

Engine::Task<void> CardListScreen::LoadNextPage() {
    const auto request = _pages.Next();
    auto cards = co_await HttpApi::MinerCardList(request.page, kPageSize, _quality, Level(), Root());
    if (!cards) {
        _pages.Failed(request);
        co_return;
    }
    if (!_pages.IsCurrent(request) || cards->empty()) {
        co_return;
    }
    // After a failed first page there is no list to append to, and this page becomes the whole
    // list.
    if (_cards) {
        _cards->insert(_cards->end(), std::make_move_iterator(cards->begin()), std::make_move_iterator(cards->end()));
    } else {
        _cards = std::move(cards);
    }
    RenderCards();
}

}  // namespace Torvane::UI
