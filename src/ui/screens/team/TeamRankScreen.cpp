#include "src/ui/screens/team/TeamRankScreen.h"

#include "engine/ui/Label.h"
#include "src/data/ApiResult.h"
#include "src/data/HttpApi.h"
#include "src/ui/custom_controls/UrlImage.h"

#include <string>

namespace Torvane::UI {

using Data::HttpApi;
using Engine::UI::Label;

namespace {

constexpr std::size_t kTeamMedalPlaces = 3;

}  // namespace

void TeamRankScreen::PrepareView() { Root()->Q("RankItems")->Clear(); }

void TeamRankScreen::RefreshRank() { Launch(LoadRank()); }

Engine::Task<std::vector<Model::TeamRankItem>> TeamRankScreen::RequestRecords() {
    auto rows = co_await Data::ApiResult::List<Model::TeamRankItem>(HttpApi::TeamInviteRank(kRankSize, Root()), "rank");
    co_return rows ? std::move(*rows) : std::vector<Model::TeamRankItem>{};
}

Engine::Task<void> TeamRankScreen::LoadRank() {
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
        auto row = _rowTemplate->Instantiate();
        // The first three places wear gold, silver and bronze.
        if (i < kTeamMedalPlaces) {
            row->AddToClassList("rank-place-" + std::to_string(i + 1));
        }
        row->Q<Label>("Nickname")->SetText(record.User.Nickname.value_or(""));
        row->Q<Label>("Rank")->SetText(std::to_string(i + 1));
        row->Q("DiamondValue")->Q<Label>("DataValue")->SetText(std::to_string(record.Diamonds));
        row->Q("MemberValue")->Q<Label>("DataValue")->SetText(std::to_string(record.Num));
        const auto avatar = row->Q("Avatar");
        container->Add(std::move(row));
        if (avatar && record.User.Avatar) {
            RunOwned(CustomControls::UrlImage(avatar, *record.User.Avatar).LoadImage());
        }
    }
}

}  // namespace Torvane::UI
