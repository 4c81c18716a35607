#pragma once

#include "engine/core/Task.h"
#include "engine/ui/ViewTemplate.h"
#include "src/model/MissionProgress.h"
#include "src/model/MissionResponse.h"
#include "src/model/MissionTask.h"
#include "src/ui/OneAtATime.h"
#include "src/ui/custom_controls/RewardAlert.h"
#include "src/ui/frame/ScreenFrame.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Torvane::UI {

// The day's missions: the stars held in the title bar, the star track with its reward boxes, and
// the tasks with their progress and claim buttons. Every claim shows what it earned and then
// reloads the whole screen from the server, which alone decides the new states.
class MissionScreen : public ScreenFrame {
public:
    static constexpr std::string_view kScreenName = "MissionScreen";
    // The track is never shorter than this many stars.
    static constexpr std::int32_t kMinTrackStars = 10;

    using RewardIcon = CustomControls::RewardAlert::Icon;
    // A box's rewards in the order diamonds, coins, tickets, gun; only those it gives.
    static std::vector<RewardIcon> BoxRewards(const Model::MissionProgress& box);
    // The stars a task's claim earns.
    static RewardIcon TaskReward(const Model::MissionTask& task);

    // Starts the player's and the missions' loads side by side.
    void LoadData() override;
    // Empties the star track and the task list.
    void Clear();
    // The stars, the track's bar and its boxes; nothing without boxes.
    void RenderProgress();
    void RenderMissionTasks();

protected:
    void LoadTemplates() override;
    void PrepareView() override { Clear(); }

private:
    Engine::Task<void> LoadPlayerData();
    Engine::Task<void> LoadMissionData();
    Engine::Task<void> ClaimBox(Model::MissionProgress box);
    Engine::Task<void> ClaimTask(Model::MissionTask task);
    // Sends the claim, shows `reward` if the server granted it, then reloads the screen.
    Engine::Task<void> Claim(std::function<Engine::Task<bool>()> request, std::vector<RewardIcon> reward);
    void ShowReward(const std::vector<RewardIcon>& icons);

    std::shared_ptr<const Engine::UI::ViewTemplate> _stageTemplate;
    std::shared_ptr<const Engine::UI::ViewTemplate> _rewardTemplate;
    std::shared_ptr<const Engine::UI::ViewTemplate> _taskTemplate;
    // The last answer of the missions' load; none before it or after a failed one.
    std::optional<Model::MissionResponse> _missionData;
    // One claim at a time: a second tap while one is on its way would show its reward twice.
    OneAtATime _claim;
};

}  // namespace Torvane::UI
