/*
 * Fetches missions and achievements and claims their rewards. The fetching calls give typed data,
 * or nullopt when there is none. The claiming calls send one id each and reduce the answer to a
 * bool.
 */
#include "src/data/ApiResult.h"
#include "src/data/HttpApi.h"

namespace Torvane::Data {

Engine::Task<std::optional<Model::MissionResponse>> HttpApi::UserMissionData(HostElement el) {
    return ApiResult::Record<Model::MissionResponse>(RequestWithToken("/api/v1/mission/info", nullptr, std::move(el)));
}

// The caller learns only true or false, not why a claim failed or what it paid. No DataManager
// member is named here, so fresh mission data has to be requested separately.
Engine::Task<bool> HttpApi::ReceiveTaskReward(std::int32_t taskId, HostElement el) {
    return ApiResult::Flag(
        RequestWithToken("/api/v1/mission/receive_task_reward", Json{{"task_id", taskId}}, std::move(el)));
}

Engine::Task<bool> HttpApi::ReceiveProgressReward(std::int32_t stageID, HostElement el) {
    return ApiResult::Flag(
        RequestWithToken("/api/v1/mission/receive_progress_reward", Json{{"stage_id", stageID}}, std::move(el)));
}

Engine::Task<std::optional<std::vector<Model::Achievement>>> HttpApi::UserAchievements(HostElement el) {
    return ApiResult::List<Model::Achievement>(RequestWithToken("/api/v1/mission/achievements", nullptr, std::move(el)),
                                               "achievements");
}

Engine::Task<bool> HttpApi::ReceiveAchievementReward(std::int32_t achievementId, HostElement el) {
    return ApiResult::Flag(RequestWithToken("/api/v1/mission/receive_achievement_reward",
                                            Json{{"achievement_id", achievementId}}, std::move(el)));
}

}  // namespace Torvane::Data
