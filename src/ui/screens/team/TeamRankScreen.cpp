/*
 * Loads the invitation ranking in one request and draws it as numbered rows. LoadRank waits for
 * RequestRecords, replaces _records and calls RenderRank, so opening the screen and pulling to
 * refresh take the same path.
 */
#include "src/ui/screens/team/TeamRankScreen.h"

#include "engine/ui/Label.h"
#include "src/data/ApiResult.h"
#include "src/data/HttpApi.h"
#include "src/localization/LocalizedViews.h"
#include "src/ui/screens/RankRow.h"

#include <string>

namespace Torvane::UI {

using Data::HttpApi;
using Engine::UI::Label;

void TeamRankScreen::PrepareView() { Root()->Q("RankItems")->Clear(); }

void TeamRankScreen::RefreshRank() { Launch(LoadRank()); }

Engine::Task<std::vector<Model::TeamRankItem>> TeamRankScreen::RequestRecords() {
    auto rows = co_await Data::ApiResult::List<Model::TeamRankItem>(HttpApi::TeamInviteRank(kRankSize, Root()), "rank");
    co_return rows ? std::move(*rows) : std::vector<Model::TeamRankItem>{};
}

Engine::Task<void> TeamRankScreen::LoadRank() {
    // The old rows stay on screen during the wait; the list is replaced only once the reply is in,
    // and a failed call replaces it by the placeholder.
    auto rows = co_await RequestRecords();
    _records = std::move(rows);
    RenderRank();
}

void TeamRankScreen::RenderRank() {
    const auto container = Root()->Q("RankItems");
    container->Clear();
    if (_records.empty()) {
        AddEmptyPlaceholder(*container);
        return;
    }
    for (std::size_t i = 0; i < _records.size(); ++i) {
        const auto& record = _records[i];
        auto row = Localization::Instantiate(*_rowTemplate);
        // The index starts at 0 and places at 1, so the first record gets place 1. Equal scores
        // still get different places.
        FillRankRow(*this, *row, i + 1, record.User, record.Diamonds);
        row->Q("MemberValue")->Q<Label>("DataValue")->SetText(std::to_string(record.Num));
        container->Add(std::move(row));
    }
}

}  // namespace Torvane::UI
