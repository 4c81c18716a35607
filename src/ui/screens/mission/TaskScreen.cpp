/*
 * Lists the player's achievements and lets their rewards be claimed. The diamonds in the title bar
 * come from DataManager's player record, drawn in PrepareView and again on each change event,
 * while the rows come from the server's answer kept in _achievements. LoadData asks for both. A
 * tap on a row runs Claim through _claim, and Claim ends by calling LoadData, which brings the
 * rows and the count up to date.
 */
#include "src/ui/screens/mission/TaskScreen.h"

#include "engine/ui/Label.h"
#include "src/data/DataManager.h"
#include "src/data/HttpApi.h"
#include "src/localization/LocalizedViews.h"
#include "src/model/AssetType.h"
#include "src/ui/custom_controls/MissionTask.h"

#include <algorithm>
#include <string>

namespace Torvane::UI {

using CustomControls::MissionTask;
using CustomControls::RewardAlert;
using Data::DataManager;
using Data::HttpApi;
using Engine::UI::Label;

namespace {

// The task row's reward icon, which the mission screen's rows show as the star.
constexpr std::string_view kTaskRowIconClass = "bg-img-star";

}  // namespace

std::string_view TaskScreen::RewardIconClass(std::int32_t rewardType) {
    // A number with no matching case leaves the switch and gets the star, so an unknown reward
    // type still has an icon.
    switch (static_cast<Model::AssetType>(rewardType)) {
        // The ticket balance is the player's coins.
        case Model::AssetType::Ticket: return "bg-img-coin";
        case Model::AssetType::Energy: return "bg-img-energy";
        case Model::AssetType::Diamonds: return "bg-img-diamond";
    }
    return kTaskRowIconClass;
}

RewardAlert::Icon TaskScreen::RewardOf(const Model::Achievement& achievement) {
    return {std::string(RewardIconClass(achievement.RewardType)), "*" + std::to_string(achievement.RewardAmount)};
}

void TaskScreen::LoadTemplates() {
    _taskTemplate = LoadTemplate(MissionTask::kTemplate);
    _rewardTemplate = LoadTemplate(RewardAlert::kTemplate);
}

void TaskScreen::SubscribeData() {
    WatchRecord(DataManager::Instance().OnPlayerDataChanged,
                [this](const Model::PlayerData& player) { SetPlayerData(player); });
}

void TaskScreen::PrepareView() {
    Root()->Q("TaskList")->Clear();
    // A player record already held is shown at once; without one the title bar waits for the
    // change event.
    if (const auto& player = DataManager::Instance().PlayerData.Get()) {
        SetPlayerData(*player);
    }
}

void TaskScreen::LoadData() {
    Launch(LoadPlayerData());
    Launch(LoadAchievements());
}

void TaskScreen::SetPlayerData(const Model::PlayerData& player) {
    SetTitleBarValue(std::to_string(player.Asset.Diamonds));
}

Engine::Task<void> TaskScreen::LoadPlayerData() { co_await HttpApi::PlayerInfo(Root()); }

Engine::Task<void> TaskScreen::LoadAchievements() {
    auto achievements = co_await HttpApi::UserAchievements(Root());
    // A failed answer skips the redraw, so the rows and the count stay as they were.
    if (achievements) {
        _achievements = std::move(*achievements);
        RenderAchievements();
    }
}

void TaskScreen::RenderAchievements() {
    const auto list = Root()->Q("TaskList");
    list->Clear();
    for (const auto& achievement : _achievements) {
        auto element = Localization::Instantiate(*_taskTemplate);
        // The row's star field carries the reward's amount whatever its type; the icon is put
        // right below.
        const MissionTask row(
            element,
            {.title = achievement.Title.value_or(""),
             .star = achievement.RewardAmount,
             .target = achievement.Target,
             .current = achievement.Current,
             .received = achievement.IsReceived == 1},
            [this, achievement] { Launch(_claim.Run([this, achievement] { return Claim(achievement); })); });
        if (const auto icon = element->Q({}, kTaskRowIconClass)) {
            // The star is removed before the new class is added: for an unknown type both are the
            // same class, and the other order would leave the row without an icon.
            icon->RemoveFromClassList(kTaskRowIconClass);
            icon->AddToClassList(RewardIconClass(achievement.RewardType));
        }
        list->Add(std::move(element));
    }
    // Three achievements with one received read "1 / 3", and an empty list reads "0 / 0".
    const auto received =
        std::count_if(_achievements.begin(), _achievements.end(),
                      [](const Model::Achievement& achievement) { return achievement.IsReceived == 1; });
    Root()
        ->Q<Label>("AchievementCount")
        ->SetText(std::to_string(received) + " / " + std::to_string(_achievements.size()));
}

// The achievement is a copy, so its reward can still be shown after the await even if a load has
// replaced the list. The reload follows a refused claim too.
Engine::Task<void> TaskScreen::Claim(Model::Achievement achievement) {
    PlayButtonSound();
    const bool claimed = co_await HttpApi::ReceiveAchievementReward(achievement.Id, Root());
    if (claimed) {
        RewardAlert::Show(Root(), *_rewardTemplate, {RewardOf(achievement)}, [this] { PlayButtonSound(); });
    }
    LoadData();
}

}  // namespace Torvane::UI
