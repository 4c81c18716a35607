#pragma once

#include "engine/core/Task.h"
#include "engine/ui/ViewTemplate.h"
#include "src/model/MinerRankItem.h"
#include "src/ui/frame/PageCounter.h"
#include "src/ui/frame/ScreenFrame.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Torvane::UI {

// The players ranked by the server for mining, each with avatar, nickname, position and
// diamonds, in pages of 20 that load as the player scrolls.
class MinerRankScreen : public ScreenFrame {
public:
    static constexpr std::string_view kScreenName = "MinerRankScreen";
    static constexpr std::string_view kItemTemplate = "MindRankItem";

    // Reloads page 1.
    void RefreshRank();
    // Appends the next page.
    void LoadMore() override;
    // Rebuilds the rows, numbered by their place in the joined list.
    void RenderRank();

    const std::vector<Model::MinerRankItem>& Records() const { return _records; }
    int Page() const { return _pages.Page(); }

protected:
    void LoadTemplates() override { _rankItemTemplate = LoadTemplate(kItemTemplate); }
    void LoadData() override { RefreshRank(); }
    void Refresh() override { RefreshRank(); }

private:
    Engine::Task<void> LoadFirstPage();
    Engine::Task<void> LoadNextPage();

    std::shared_ptr<const Engine::UI::ViewTemplate> _rankItemTemplate;
    std::vector<Model::MinerRankItem> _records;
    PageCounter _pages;
};

}  // namespace Torvane::UI
