/*
 * Draws the daily missions from one server answer kept in _missionData and claims their rewards.
 * LoadData starts the player's and the missions' requests; the missions' answer replaces the kept
 * one, empties both lists and rebuilds them. A tap on a box or a task goes through _claim to
 * Claim, which sends the request, shows the reward if it was granted and calls LoadData again, so
 * no state is changed locally. The templates must be loaded before the first answer arrives, since
 * the render methods dereference them.
 */
#include "src/ui/screens/mission/MissionScreen.h"

#include "engine/ui/ProgressBar.h"
#include "src/data/HttpApi.h"
#include "src/localization/LocalizedViews.h"
#include "src/ui/custom_controls/MissionTask.h"
#include "src/ui/screens/mission/MissionProgressItem.h"

#include <algorithm>

namespace Torvane::UI {

using Data::HttpApi;
using Engine::UI::ProgressBar;

// Amounts of zero or less are left out: Diamond 5, Ticket 0, Coupon 2 and Equipment 3 give "*5"
// diamonds, "*2" tickets and the icon bg-img-gun3 with "* 1".
std::vector<MissionScreen::RewardIcon> MissionScreen::BoxRewards(const Model::MissionProgress& box) {
    std::vector<RewardIcon> icons;
    const auto add = [&icons](std::int32_t amount, std::string iconClass) {
        if (amount > 0) {
            icons.push_back({std::move(iconClass), "*" + std::to_string(amount)});
        }
    };
    add(box.Diamond, "bg-img-diamond");
    // The box's "ticket" counts coins and its "coupon" tickets.
    add(box.Ticket, "bg-img-coin");
    add(box.Coupon, "bg-img-ticket");
    // A gun is one gun, whatever its id.
    if (box.Equipment > 0) {
        icons.push_back({"bg-img-gun" + std::to_string(box.Equipment), "* 1"});
    }
    return icons;
}

MissionScreen::RewardIcon MissionScreen::TaskReward(const Model::MissionTask& task) {
    return {"bg-img-star", "*" + std::to_string(task.Star)};
}

void MissionScreen::LoadTemplates() {
    _stageTemplate = LoadTemplate(MissionProgressItem::kTemplate);
    _rewardTemplate = LoadTemplate(CustomControls::RewardAlert::kTemplate);
    _taskTemplate = LoadTemplate(CustomControls::MissionTask::kTemplate);
}

void MissionScreen::LoadData() {
    Launch(LoadPlayerData());
    Launch(LoadMissionData());
}

// The balances in DataManager, for the other screens; this one shows none of them.
Engine::Task<void> MissionScreen::LoadPlayerData() { co_await HttpApi::PlayerInfo(Root()); }

Engine::Task<void> MissionScreen::LoadMissionData() {
    auto answer = co_await HttpApi::UserMissionData(Root());
    _missionData = std::move(answer);
    // Emptied before the answer is checked, so a failed load leaves both lists empty instead of
    // showing old states.
    Clear();
    if (_missionData) {
        RenderProgress();
        RenderMissionTasks();
    }
}

void MissionScreen::Clear() {
    Root()->Q("progressItems")->Clear();
    Root()->Q("TaskList")->Clear();
}

void MissionScreen::RenderProgress() {
    const auto& progress = _missionData->Progress;
    if (progress.empty()) {
        return;
    }
    const std::int32_t star = _missionData->Mission.Star;
    // The last box sets the track's length; the floor also keeps the divisor below above zero.
    const std::int32_t max = std::max(progress.back().Star, kMinTrackStars);
    SetTitleBarValue(std::to_string(star));
    // With 30 stars and a last box at 60 the bar stands at 50; with 5 stars and a last box at 8
    // the floor of 10 applies and it is 50 again. The double keeps the fraction that an integer
    // division would drop.
    Root()->Q<ProgressBar>("progressGlobal")->SetValue(static_cast<float>(static_cast<double>(star) * 100 / max));
    const auto items = Root()->Q("progressItems");
    for (std::size_t i = 0; i < progress.size(); ++i) {
        const Model::MissionProgress& box = progress[i];
        auto stage = Localization::Instantiate(*_stageTemplate);
        // Each box is also told the target of the one before it: boxes at 10, 30 and 60 get
        // lastStar 0, 10 and 30.
        MissionProgressItem(stage,
                            {.targetStar = box.Star,
                             .currentStar = star,
                             .lastStar = i == 0 ? 0 : progress[i - 1].Star,
                             .isOpen = box.IsReceived == 1,
                             .isLast = i + 1 == progress.size()},
                            [this, box] { Launch(_claim.Run([this, box] { return ClaimBox(box); })); });
        items->Add(std::move(stage));
    }
}

void MissionScreen::RenderMissionTasks() {
    const auto list = Root()->Q("TaskList");
    list->Clear();
    for (const Model::MissionTask& task : _missionData->Tasks) {
        auto row = Localization::Instantiate(*_taskTemplate);
        // The task is copied into the handler, since the next load replaces _missionData and with
        // it the vector this loop reads.
        CustomControls::MissionTask(row,
                                    {.title = task.Title.value_or(""),
                                     .star = task.Star,
                                     .target = task.Target,
                                     .current = task.Current,
                                     .received = task.IsReceived == 1},
                                    [this, task] { Launch(_claim.Run([this, task] { return ClaimTask(task); })); });
        list->Add(std::move(row));
    }
}

Engine::Task<void> MissionScreen::ClaimBox(Model::MissionProgress box) {
    // Only the id is sent; the reward shown is worked out here from the box as it was when drawn.
    return Claim([this, id = box.Id] { return HttpApi::ReceiveProgressReward(id, Root()); }, BoxRewards(box));
}

Engine::Task<void> MissionScreen::ClaimTask(Model::MissionTask task) {
    return Claim([this, id = task.Id] { return HttpApi::ReceiveTaskReward(id, Root()); }, {TaskReward(task)});
}

// Both arguments are taken by value so that they live in the coroutine's frame while the request
// is awaited.
Engine::Task<void> MissionScreen::Claim(std::function<Engine::Task<bool>()> request, std::vector<RewardIcon> reward) {
    PlayButtonSound();
    const bool claimed = co_await request();
    if (claimed) {
        ShowReward(reward);
    }
    // The server alone decides the new states, whatever the claim's outcome.
    LoadData();
}

void MissionScreen::ShowReward(const std::vector<RewardIcon>& icons) {
    CustomControls::RewardAlert::Show(Root(), *_rewardTemplate, icons, [this] { PlayButtonSound(); });
}

}  // namespace Torvane::UI
