/*
 * Shows the player's team and passes an invitation link to the platform's share sheet. Player and
 * team data come from the DataManager cache when held there; otherwise a request fills the cache,
 * and the subscriptions from SubscribeData carry the answer to the setters. A share tapped before
 * the team is there leaves a flag, which SetTeamInfo clears as it sends the invitation. The
 * commission records take their own path: pages land in _records, and RenderRecords rebuilds the
 * rows from it.
 */
#include "src/ui/screens/team/InviteScreen.h"

#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIEvents.h"
#include "platform/ShareSheet.h"
#include "src/data/ApiResult.h"
#include "src/data/DataManager.h"
#include "src/data/HttpApi.h"
#include "src/localization/LocalizedViews.h"
#include "src/model/AssetType.h"
#include "src/ui/custom_controls/UrlImage.h"
#include "src/ui/frame/ScreenOpener.h"
#include "src/ui/screens/team/TeamRankScreen.h"
#include "src/utils/Utils.h"

#include <iterator>
#include <stdexcept>

namespace Torvane::UI {

using Data::DataManager;
using Data::HttpApi;
using Engine::Log;
using Engine::UI::Label;
using Model::AssetType;

namespace {

constexpr int kTitleDecimals = 2;

}  // namespace

// A value that matches no case leaves the switch and is printed as digits, so a reward type
// without a name here still gives a readable rule.
std::string InviteScreen::AssetTypeName(std::int32_t rewardType) {
    switch (static_cast<AssetType>(rewardType)) {
        case AssetType::Ticket: return "Ticket";
        case AssetType::Energy: return "Energy";
        case AssetType::Diamonds: return "Diamonds";
    }
    return std::to_string(rewardType);
}

// The daily limit is a number of rewards, so it is multiplied by the amount to read in units of
// the asset: 50 a friend with a limit of 10 gives "limit 500". The commission rate is printed as
// it comes.
std::string InviteScreen::RuleText(const Model::TeamInfo& team) {
    const std::string asset = AssetTypeName(team.RewardType);
    return "Invite each friend to get " + std::to_string(team.RewardAmount) + " " + asset +
           ". Maximum daily claim limit " + std::to_string(team.TeamRewardTimesLimit * team.RewardAmount) + " " +
           asset + ". \n\nFor every 1 USDT your friend recharges, you will receive " +
           std::to_string(team.CommissionRate) + " Diamond.";
}

std::string InviteScreen::InvitationText(const std::string& shareUri, const std::string& inviteCode) {
    return std::string(kShareSubject) +
           "\nThere's no time to explain! Get on the bus quickly; the newbies' rewards are waiting for you to "
           "claim!\n" +
           shareUri + inviteCode;
}

void InviteScreen::RegisterActions() {
    OnClick("InviteRank", [this] { OpenInviteRankScreen(); });
    OnClick("ShareBtn", [this] { Share(); });
}

// These handlers also run for later changes, so the diamonds and the rule follow reloads made
// after the first load, such as the one at the end of Claim.
void InviteScreen::SubscribeData() {
    WatchRecord(DataManager::Instance().OnPlayerDataChanged,
                [this](const Model::PlayerData& player) { SetPlayerData(player); });
    WatchRecord(DataManager::Instance().OnTeamInfoChanged, [this](const Model::TeamInfo& team) { SetTeamInfo(team); });
}

void InviteScreen::PrepareView() { Root()->Q("Records")->Clear(); }

void InviteScreen::RegisterTutorial() {
    // Tapping the highlighted share button in the tutorial shares.
    RegisterTutorialStage(kShareStage, [this] { Share(); });
}

void InviteScreen::LoadData() { Launch(LoadPlayerAndTeam()); }

// A cached record raises no event here, so the setter is called directly; a missing one is
// requested, and its setter runs through the subscription. The team's turn comes after the
// player's request has ended.
Engine::Task<void> InviteScreen::LoadPlayerAndTeam() {
    const auto& data = DataManager::Instance();
    if (const auto player = data.PlayerData.Get()) {
        SetPlayerData(*player);
    } else {
        co_await HttpApi::PlayerInfo(Root());
    }
    if (const auto team = data.Team.Get()) {
        SetTeamInfo(*team);
    } else {
        co_await LoadTeam();
    }
    // The records load as a task of their own and are not awaited, so the tutorial step below does
    // not wait for them.
    RefreshRecords();
    // A tutorial waiting at the invite stage moves on to the share button once the screen is laid out.
    ScheduleNextTutorialStage();
}

Engine::Task<void> InviteScreen::LoadTeam() {
    // Set before the request goes out, so a share tapped while it runs only marks itself as
    // waiting and starts no further request.
    _teamLoading = true;
    // The answer reaches SetTeamInfo through the cache's event.
    co_await HttpApi::TeamInfo(Root());
    _teamLoading = false;
    // An empty cache after the reply means the load failed, and SetTeamInfo will not come to end
    // the wait. Without this the button would keep its loading look.
    if (!DataManager::Instance().Team.Get()) {
        // The failure has shown its alert; the next tap on the share button asks again.
        SetShareWaiting(false);
    }
}

void InviteScreen::SetPlayerData(const Model::PlayerData& data) {
    Log::Info("SetPlayerData: diamonds " + std::to_string(data.Asset.Diamonds));
    SetTitleBarValue(Utils::Utils::FormatBytes(std::to_string(data.Asset.Diamonds), kTitleDecimals));
}

void InviteScreen::SetTeamInfo(const Model::TeamInfo& team) {
    Root()->Q<Label>("InviteRuleLabel")->SetText(RuleText(team));
    // The flag drops before the send, so a waiting share goes out once and not again with each
    // later team event. SendInvitation is called instead of Share because the tap already played
    // its sound.
    if (_shareWaiting) {
        SetShareWaiting(false);
        Log::Info("The team info arrived: sharing the invitation");
        SendInvitation();
    }
}

void InviteScreen::Share() {
    PlayButtonSound();
    SendInvitation();
}

// Reads the team from the cache at the time of the call, so both a tap and the arrival of the team
// end up here. A team without an invite code shares the bare address.
void InviteScreen::SendInvitation() {
    const auto team = DataManager::Instance().Team.Get();
    if (!team) {
        // Before the team arrived there is no invite code to share yet: the share waits for it.
        Log::Info("Share waits for the team info to arrive");
        SetShareWaiting(true);
        if (!_teamLoading) {
            Launch(LoadTeam());
        }
        return;
    }
    std::string shareUri;
    // A runtime_error from the lookup ends the share with a log entry; no link is sent without its
    // address.
    try {
        shareUri = DataManager::Instance().GetAppConfig("share_uri");
    } catch (const std::runtime_error& error) {
        Log::Error(std::string("Cannot share the invitation without the invitation link's address: ") + error.what());
        return;
    }
    Launch(ShareInvitation(InvitationText(shareUri, team->InviteCode.value_or(""))));
}

void InviteScreen::SetShareWaiting(bool waiting) {
    _shareWaiting = waiting;
    // The button looks busy meanwhile.
    Root()->Q("ShareBtn")->EnableInClassList(kShareWaitingClass, waiting);
}

// The text is taken by value because the coroutine can outlive the caller's temporary string while
// the share sheet is open.
Engine::Task<void> InviteScreen::ShareInvitation(std::string text) {
    if (!Platform::ShareSheet::Exists()) {
        Log::Error("Cannot share the invitation: no share sheet is installed");
        co_return;
    }
    const auto result = co_await Platform::ShareSheet::Current().Share(std::string(kShareSubject), std::move(text));
    Log::Info("Share result: " + std::string(Platform::ShareStatusName(result.status)) +
              ", selected app: " + result.target);
}

void InviteScreen::OpenInviteRankScreen() {
    PlayButtonSound();
    ScreenOpener::Open<TeamRankScreen>(std::string(TeamRankScreen::kScreenName));
}

void InviteScreen::Close() {
    Log::Info("Close");
    ScreenFrame::Close();
}

void InviteScreen::RefreshRecords() {
    Log::Info("RefreshRecords");
    Launch(LoadFirstPage());
}

void InviteScreen::LoadMoreRecords() {
    Log::Info("LoadMoreRecords");
    Launch(LoadNextPage());
}

Engine::Task<std::vector<Model::TeamCommission>> InviteScreen::RequestRecords(std::int64_t lastRecordID) {
    auto page = co_await Data::ApiResult::List<Model::TeamCommission>(
        HttpApi::CommissionRecord(lastRecordID, kPageSize, Root()), "records");
    co_return page ? std::move(*page) : std::vector<Model::TeamCommission>{};
}

// Each refresh takes a new number and compares it after the wait. If refresh 4 is still on its way
// when refresh 5 starts, the reply to 4 finds 5 in _listing and is dropped, whichever arrives
// first.
Engine::Task<void> InviteScreen::LoadFirstPage() {
    const auto listing = ++_listing;
    auto page = co_await RequestRecords(0);
    if (listing != _listing) {
        co_return;
    }
    _records = std::move(page);
    RenderRecords();
}

// Takes the current number without raising it: a refresh started during the wait changes _listing,
// and this page is dropped instead of being added to the new list. With no records held it asks
// from ID 0, as the first page does.
Engine::Task<void> InviteScreen::LoadNextPage() {
    const auto listing = _listing;
    const std::int64_t lastID = _records.empty() ? 0 : _records.back().ID;
    auto page = co_await RequestRecords(lastID);
    if (page.empty() || listing != _listing) {
        co_return;
    }
    _records.insert(_records.end(), std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
    RenderRecords();
}

// Rebuilds every row from _records, also after a further page was appended, so the container never
// holds a row twice for one record.
void InviteScreen::RenderRecords() {
    const auto container = Root()->Q("Records");
    container->Clear();
    if (_records.empty()) {
        AddEmptyPlaceholder(*container);
    }
    for (const auto& record : _records) {
        auto row = Localization::Instantiate(*_itemTemplate);
        if (const auto avatar = row->Q("Avatar"); avatar && record.User.Avatar) {
            RunOwned(CustomControls::UrlImage(avatar, *record.User.Avatar).LoadImage());
        }
        row->Q<Label>("Nickname")->SetText(record.User.Nickname.value_or(""));
        row->Q<Label>("Remarks")->SetText(record.Remarks.value_or(""));
        const auto amount = row->Q("IconTokenValue");
        amount->Q<Label>("DataValue")->SetText(std::to_string(record.Diamonds));
        amount->Q<Label>("unit")->SetText(" ");
        // An invalid record stays in the list but hides its amount. Only Received 0 with Invalid 0
        // can be claimed: Received 1 with Invalid 0 shows the amount without a tap action.
        if (record.Invalid == 1) {
            amount->Hide();
        }
        if (record.Received == 0 && record.Invalid == 0) {
            row->AddToClassList(kClaimableClass);
            // The row keeps its action after a claim: a further tap asks the server again.
            row->RegisterCallback<Engine::UI::ClickEvent>(
                [this, id = record.ID, weakRow = std::weak_ptr<Engine::UI::Element>(row)](Engine::UI::ClickEvent&) {
                    if (const auto claimed = weakRow.lock()) {
                        // Run gets a function, not a started task, so the sound and the request in
                        // Claim begin only when Run calls it. The strong pointer keeps the row
                        // alive for the claim, even if the list is rebuilt meanwhile.
                        Launch(_claim.Run([this, id, claimed] { return Claim(id, claimed); }));
                    }
                });
        }
        container->Add(std::move(row));
    }
}

Engine::Task<void> InviteScreen::Claim(std::int64_t recordID, std::shared_ptr<Engine::UI::Element> row) {
    PlayButtonSound();
    const auto reply = co_await HttpApi::ReceiveTeamReward(recordID, Root());
    if (!reply) {
        co_return;
    }
    // Reached only after a successful reply; a failed claim leaves the row marked as claimable.
    row->RemoveFromClassList(kClaimableClass);
    // The diamonds in the title bar follow through the player's event.
    co_await HttpApi::PlayerInfo(Root());
}

}  // namespace Torvane::UI
