#pragma once

#include "engine/core/Task.h"
#include "engine/ui/ViewTemplate.h"
#include "src/model/TokenWithdrawLog.h"
#include "src/ui/frame/ScreenFrame.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Torvane::UI {

// The player's withdrawals as the server pages them, 20 at a time after the last one held:
// amount, address, status, failure reason and time, each row coloured by its status. A pull
// reloads the first page, the end of the list appends the next.
class WithdrawLogScreen : public ScreenFrame {
public:
    static constexpr std::string_view kScreenName = "WithdrawLogScreen";
    static constexpr std::string_view kItemTemplate = "WithdrawLogItem";

    // The status's name, or its number when it has none.
    static std::string StatusText(std::int32_t status);
    // The row's style class of the status; empty for one outside the known four.
    static std::string_view StatusClass(std::int32_t status);

    void LoadData() override { RefreshRecords(); }
    void RefreshRecords();
    void LoadMoreRecords();
    void RenderRecords();

    const std::vector<Model::TokenWithdrawLog>& Records() const { return _records; }

protected:
    void LoadTemplates() override { _rowTemplate = LoadTemplate(kItemTemplate); }
    void Refresh() override { RefreshRecords(); }
    void LoadMore() override { LoadMoreRecords(); }

private:
    Engine::Task<void> LoadFirstPage();
    Engine::Task<void> LoadNextPage();

    std::shared_ptr<const Engine::UI::ViewTemplate> _rowTemplate;
    std::vector<Model::TokenWithdrawLog> _records;
    // A next page asked for before the list was reloaded belongs to the old list.
    std::uint64_t _listing = 0;
};

}  // namespace Torvane::UI
