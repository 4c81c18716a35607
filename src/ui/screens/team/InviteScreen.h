#pragma once

#include "engine/core/Task.h"
#include "engine/ui/ViewTemplate.h"
#include "src/model/PlayerData.h"
#include "src/model/TeamCommission.h"
#include "src/model/TeamInfo.h"
#include "src/ui/OneAtATime.h"
#include "src/ui/frame/ScreenFrame.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Torvane::UI {

// The player's team: the invitation rule with the server's figures, the share button that hands
// the invitation link to the platform's share sheet, and the commission records that invited
// friends earned, 20 a page after the last one held, each unclaimed valid one claimable by a tap.
// The title bar shows the diamonds; "InviteRank" opens the invitation rank.
class InviteScreen : public ScreenFrame {
public:
    static constexpr std::string_view kScreenName = "InviteScreen";
    static constexpr std::string_view kItemTemplate = "TeamItem";
    static constexpr std::string_view kClaimableClass = "team-item-button";
    // On the share button while a share waits for the team.
    static constexpr std::string_view kShareWaitingClass = "loading";
    static constexpr std::string_view kShareSubject = "Join my team and earn daily profits";
    // The tutorial's stage of the share button.
    static constexpr int kShareStage = 14;

    // The rule of "InviteRuleLabel" for these figures.
    static std::string RuleText(const Model::TeamInfo& team);
    // The name of an AssetType value, or its number when it has none.
    static std::string AssetTypeName(std::int32_t rewardType);
    // The invitation: two lines of invitation, then the link, `shareUri` followed by the code.
    static std::string InvitationText(const std::string& shareUri, const std::string& inviteCode);

    void LoadData() override;
    void SetPlayerData(const Model::PlayerData& data);
    // Writes the rule; a share that waited for the team goes out now.
    void SetTeamInfo(const Model::TeamInfo& team);
    // Replaces the records by the first page; a failed page empties the list.
    void RefreshRecords();
    // Appends the page after the last record held; a failed or empty page adds nothing.
    void LoadMoreRecords();
    void RenderRecords();
    // Shares the invitation. Before the team has arrived it says it is loading and shares once the
    // team is there.
    void Share();
    void OpenInviteRankScreen();
    void Close() override;

    const std::vector<Model::TeamCommission>& Records() const { return _records; }

protected:
    void LoadTemplates() override { _itemTemplate = LoadTemplate(kItemTemplate); }
    void RegisterActions() override;
    void SubscribeData() override;
    void PrepareView() override;
    void RegisterTutorial() override;
    void Refresh() override { RefreshRecords(); }
    void LoadMore() override { LoadMoreRecords(); }

private:
    Engine::Task<void> LoadPlayerAndTeam();
    Engine::Task<void> LoadTeam();
    // One page of records after `lastRecordID`; empty when the call failed or the reply held none.
    Engine::Task<std::vector<Model::TeamCommission>> RequestRecords(std::int64_t lastRecordID);
    Engine::Task<void> LoadFirstPage();
    Engine::Task<void> LoadNextPage();
    Engine::Task<void> Claim(std::int64_t recordID, std::shared_ptr<Engine::UI::Element> row);
    // Shares now when the team is held, else once it arrives.
    void SendInvitation();
    void SetShareWaiting(bool waiting);
    Engine::Task<void> ShareInvitation(std::string text);

    std::shared_ptr<const Engine::UI::ViewTemplate> _itemTemplate;
    std::vector<Model::TeamCommission> _records;
    // A share asked for before the team arrived waits for it.
    bool _shareWaiting = false;
    bool _teamLoading = false;
    // A next page asked for before the list was reloaded belongs to the old list.
    std::uint64_t _listing = 0;
    // One claim at a time: a second tap while one is on its way would be refused as received.
    OneAtATime _claim;
};

}  // namespace Torvane::UI
