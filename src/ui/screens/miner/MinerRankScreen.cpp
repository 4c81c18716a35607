/*
 * Loads the mining ranking page by page into _records and redraws all rows after each accepted
 * reply. As the reply arrives later, each load checks that its request is still current before it
 * touches the list.
 */
#include "src/ui/screens/miner/MinerRankScreen.h"

#include "src/data/HttpApi.h"
#include "src/localization/LocalizedViews.h"
#include "src/ui/screens/RankRow.h"

#include <iterator>
#include <string>

namespace Torvane::UI {

using Data::HttpApi;

void MinerRankScreen::RefreshRank() { Launch(LoadFirstPage()); }

void MinerRankScreen::LoadMore() { Launch(LoadNextPage()); }

Engine::Task<void> MinerRankScreen::LoadFirstPage() {
    const auto request = _pages.First();
    auto rows = co_await HttpApi::MinerRank(request.page, kPageSize, Root());
    if (!_pages.IsCurrent(request)) {
        co_return;
    }
    // A failed first page empties the list and so shows the placeholder, whereas a failed next
    // page keeps the rows already there.
    _records = rows ? std::move(*rows) : std::vector<Model::MinerRankItem>{};
    RenderRank();
}

Engine::Task<void> MinerRankScreen::LoadNextPage() {
    const auto request = _pages.Next();
    auto rows = co_await HttpApi::MinerRank(request.page, kPageSize, Root());
    if (!rows) {
        _pages.Failed(request);
        co_return;
    }
    if (!_pages.IsCurrent(request)) {
        co_return;
    }
    _records.insert(_records.end(), std::make_move_iterator(rows->begin()), std::make_move_iterator(rows->end()));
    RenderRank();
}

void MinerRankScreen::RenderRank() {
    const auto container = Root()->Q("items-container");
    container->Clear();
    if (_records.empty()) {
        AddEmptyPlaceholder(*container);
        return;
    }
    // Numbering runs on across pages: after a full first page of 20, the next row has i = 20 and
    // shows place 21.
    for (std::size_t i = 0; i < _records.size(); ++i) {
        auto row = Localization::Instantiate(*_rankItemTemplate);
        // The place in the joined list, not the server's own rank.
        FillRankRow(*this, *row, i + 1, _records[i].User, _records[i].Diamonds);
        container->Add(std::move(row));
    }
}

}  // namespace Torvane::UI
