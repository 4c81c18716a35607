#pragma once

#include "engine/core/Task.h"
#include "engine/ui/ViewTemplate.h"
#include "src/model/TeamRankItem.h"
#include "src/ui/frame/ScreenFrame.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Torvane::UI {

// The invitation rank: the server's top 20 inviters, each with avatar, nickname, place, the
// diamonds their invitations earned and their team's members. A pull reloads it; there is no
// further page.
class TeamRankScreen : public ScreenFrame {
public:
    static constexpr std::string_view kScreenName = "TeamRankScreen";
    static constexpr std::string_view kItemTemplate = "TeamRankItem";
    static constexpr int kRankSize = 20;

    void LoadData() override { RefreshRank(); }
    void RefreshRank();
    // Rebuilds the rows, numbered by their place in the server's order.
    void RenderRank();

    const std::vector<Model::TeamRankItem>& Records() const { return _records; }

protected:
    void LoadTemplates() override { _rowTemplate = LoadTemplate(kItemTemplate); }
    void PrepareView() override;
    void Refresh() override { RefreshRank(); }

private:
    // The ranking; empty when the call failed or the reply held none.
    Engine::Task<std::vector<Model::TeamRankItem>> RequestRecords();
    Engine::Task<void> LoadRank();

    std::shared_ptr<const Engine::UI::ViewTemplate> _rowTemplate;
    std::vector<Model::TeamRankItem> _records;
};

}  // namespace Torvane::UI
