/*
 * Sends the team requests: the overview, commission records, their rewards and the invite ranking.
 * All four return a raw reply for the caller to read; only the overview is also tied to a
 * DataManager member.
 */
#include "src/data/ApiResult.h"
#include "src/data/DataManager.h"
#include "src/data/HttpApi.h"

namespace Torvane::Data {

Engine::Task<HttpApi::Reply> HttpApi::TeamInfo(HostElement el) {
    return ApiResult::Stored(RequestWithToken("/api/v1/team/info", nullptr, std::move(el)), &DataManager::Team);
}

Engine::Task<HttpApi::Reply> HttpApi::CommissionRecord(std::int64_t lastID, std::int32_t size, HostElement el) {
    return RequestWithToken("/api/v1/team/records", Json{{"last_id", lastID}, {"size", size}}, std::move(el));
}

Engine::Task<HttpApi::Reply> HttpApi::ReceiveTeamReward(std::int64_t recorID, HostElement el) {
    return RequestWithToken("/api/v1/team/receive_reward", Json{{"record_id", recorID}}, std::move(el));
}

// The ranking lives under the server's "rank" path, not under "team".
Engine::Task<HttpApi::Reply> HttpApi::TeamInviteRank(std::int32_t size, HostElement el) {
    return RequestWithToken("/api/v1/rank/invite_rank", Json{{"size", size}}, std::move(el));
}

}  // namespace Torvane::Data
