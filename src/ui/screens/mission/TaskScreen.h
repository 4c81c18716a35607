#pragma once

#include "engine/core/Task.h"
#include "engine/ui/ViewTemplate.h"
#include "src/model/Achievement.h"
#include "src/model/PlayerData.h"
#include "src/ui/OneAtATime.h"
#include "src/ui/custom_controls/RewardAlert.h"
#include "src/ui/frame/ScreenFrame.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Torvane::UI {

// The player's lifetime achievements (the home page's tasks): a row for each, drawn by the
// mission screen's task row control, with its progress towards the target, its reward and the
// claim button, under a count of the rewards received. The title bar shows the diamonds. A claim
// shows its reward and reloads the player and the list: the server alone decides the states.
class TaskScreen : public ScreenFrame {
public:
    static constexpr std::string_view kScreenName = "TaskScreen";

    // The icon class of a reward of this AssetType value; the star for an unknown one.
    static std::string_view RewardIconClass(std::int32_t rewardType);
    // The achievement's reward as the reward alert shows it.
    static CustomControls::RewardAlert::Icon RewardOf(const Model::Achievement& achievement);

    // Starts the player's and the achievements' loads side by side.
    void LoadData() override;
    void RenderAchievements();

    // The last answer of the achievements' load; a failed one leaves the previous.
    const std::vector<Model::Achievement>& Achievements() const { return _achievements; }

protected:
    void LoadTemplates() override;
    void SubscribeData() override;
    void PrepareView() override;

private:
    Engine::Task<void> LoadPlayerData();
    Engine::Task<void> LoadAchievements();
    Engine::Task<void> Claim(Model::Achievement achievement);
    void SetPlayerData(const Model::PlayerData& player);

    std::shared_ptr<const Engine::UI::ViewTemplate> _taskTemplate;
    std::shared_ptr<const Engine::UI::ViewTemplate> _rewardTemplate;
    std::vector<Model::Achievement> _achievements;
    // One claim at a time: a second tap while one is on its way would be refused as received.
    OneAtATime _claim;
};

}  // namespace Torvane::UI
