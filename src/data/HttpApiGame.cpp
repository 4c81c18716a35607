/*
 * Sends the requests of the main game: player state, skill upgrades, equipment, exchanges and the
 * start and settlement of a round. Most calls hand the raw reply straight back. The player state
 * goes through ApiResult::Stored with its DataManager member, and the shop list is turned into
 * typed records. Starting a round also records that round's log id in DataManager.
 */
#include "src/data/ApiResult.h"
#include "src/data/DataManager.h"
#include "src/data/HttpApi.h"
#include "src/model/JsonReader.h"

namespace Torvane::Data {

Engine::Task<HttpApi::Reply> HttpApi::PlayerInfo(HostElement el) {
    return ApiResult::Stored(RequestWithToken("/api/v1/game/player_info", nullptr, std::move(el)),
                             &DataManager::PlayerData);
}

Engine::Task<HttpApi::Reply> HttpApi::DamageSkillLevelUp(HostElement el) {
    return RequestWithToken("/api/v1/game/damage_levelup", nullptr, std::move(el));
}

Engine::Task<HttpApi::Reply> HttpApi::RateSkillLevelUp(HostElement el) {
    return RequestWithToken("/api/v1/game/rate_levelup", nullptr, std::move(el));
}

Engine::Task<std::optional<std::vector<Model::Equipment>>> HttpApi::EquipmentShop(HostElement el) {
    return ApiResult::List<Model::Equipment>(RequestWithToken("/api/v1/game/equipment_shop", nullptr, std::move(el)),
                                             "equipments");
}

Engine::Task<HttpApi::Reply> HttpApi::BuyEquipment(std::int32_t id, HostElement el) {
    return RequestWithToken("/api/v1/game/buy_equipment", Json{{"equipment_id", id}}, std::move(el));
}

Engine::Task<HttpApi::Reply> HttpApi::EquipmentEquip(std::int32_t id, HostElement el) {
    return RequestWithToken("/api/v1/game/equipment_equip", Json{{"equipment_id", id}}, std::move(el));
}

Engine::Task<HttpApi::Reply> HttpApi::ExchangeEnergy(std::string adID, HostElement el) {
    return RequestWithToken("/api/v1/game/exchange_energy", Json{{"ad_id", std::move(adID)}}, std::move(el));
}

// The round's log id comes from the caller; LastGameLogID is not read here.
Engine::Task<HttpApi::Reply> HttpApi::ExchangeDiamond(std::int64_t gameLogID, std::string adID, HostElement el) {
    return RequestWithToken("/api/v1/game/exchange_diamond",
                            Json{{"ad_id", std::move(adID)}, {"game_log_id", gameLogID}}, std::move(el));
}

// Waits for the reply itself, unlike its neighbours, because it must read the log id before
// passing the reply on.
Engine::Task<HttpApi::Reply> HttpApi::StartGame(HostElement el) {
    Reply reply = co_await RequestWithToken("/api/v1/game/game_start", nullptr, std::move(el));
    // With no reply the previous LastGameLogID stays. A reply without "data" or "log_id" sets it
    // to 0, so an older round's id does not survive a new answer.
    if (reply) {
        // This pointer reaches into the reply, so the reply may be given up only after the id has
        // been read.
        const Json* data = Model::Detail::FindMember(*reply, "data");
        const bool hasLogId = data != nullptr && Model::Detail::FindMember(*data, "log_id") != nullptr;
        DataManager::Instance().LastGameLogID = hasLogId ? Model::ReadLong(*data, "log_id") : 0;
    }
    co_return reply;
}

Engine::Task<HttpApi::Reply> HttpApi::GameSettle(Model::GameSettleRequest request, HostElement el) {
    return RequestWithToken("/api/v1/game/game_settle", request.ToJson(), std::move(el));
}

}  // namespace Torvane::Data
