#include "src/ui/screens/miner/MinerRankScreen.h"

#include "engine/ui/Label.h"
#include "src/data/HttpApi.h"
#include "src/localization/LocalizedViews.h"
#include "src/ui/custom_controls/UrlImage.h"

#include <iterator>
#include <string>

namespace Torvane::UI {

using Data::HttpApi;
using Engine::UI::Label;

namespace {

constexpr std::size_t kMedalPlaces = 3;

}  // namespace

void MinerRankScreen::RefreshRank() { Launch(LoadFirstPage()); }

void MinerRankScreen::LoadMore() { Launch(LoadNextPage()); }

Engine::Task<void> MinerRankScreen::LoadFirstPage() {
    const auto request = _pages.First();
    auto rows = co_await HttpApi::MinerRank(request.page, kPageSize, Root());
    if (!_pages.IsCurrent(request)) {
        co_return;
    }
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
    for (std::size_t i = 0; i < _records.size(); ++i) {
        const auto& record = _records[i];
        auto row = Localization::Instantiate(*_rankItemTemplate);
        // The first three places wear gold, silver and bronze.
        if (i < kMedalPlaces) {
            row->AddToClassList("rank-place-" + std::to_string(i + 1));
        }
        if (const auto avatar = row->Q("Avatar"); avatar && record.User.Avatar) {
            RunOwned(CustomControls::UrlImage(avatar, *record.User.Avatar).LoadImage());
        }
        row->Q<Label>("Nickname")->SetText(record.User.Nickname.value_or(""));
        // The place in the joined list, not the server's own rank.
        row->Q<Label>("Rank")->SetText(std::to_string(i + 1));
        row->Q("DiamondValue")->Q<Label>("DataValue")->SetText(std::to_string(record.Diamonds));
        container->Add(std::move(row));
    }
}

}  // namespace Torvane::UI
