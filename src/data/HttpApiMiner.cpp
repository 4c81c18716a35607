/*
 * Sends the requests of the miner feature and shapes each answer for its caller. Every call goes
 * through RequestWithToken; an ApiResult helper then turns the answer into a list, a record or a
 * number, while calls such as mounting and repairing return the raw reply. General miner info and
 * the card slots are tied to DataManager members. Composing cards has two entry points, one built
 * on the other, which differ in how much they tell about an empty result.
 */
#include "src/data/ApiResult.h"
#include "src/data/DataManager.h"
#include "src/data/HttpApi.h"

namespace Torvane::Data {

Engine::Task<HttpApi::Reply> HttpApi::MinerInfo(HostElement el) {
    return ApiResult::Stored(RequestWithToken("/api/v1/miner/info", nullptr, std::move(el)), &DataManager::Miner);
}

// The result is the pointer type of CachedRecord instead of a raw reply, so callers work with the
// typed slot record.
Engine::Task<CachedRecord<Model::MinerSlot>::Pointer> HttpApi::MinerCardSlots(HostElement el) {
    return ApiResult::StoredRecord(RequestWithToken("/api/v1/miner/card_slots", nullptr, std::move(el)),
                                   &DataManager::MinerSlot);
}

// The filters and the paging go to the server as they are: no range is checked here, and no value
// is treated as "no filter".
Engine::Task<std::optional<std::vector<Model::MinerCard>>> HttpApi::MinerCardList(std::int32_t page, std::int32_t size,
                                                                                  std::int32_t quality,
                                                                                  std::int32_t level, HostElement el) {
    return ApiResult::List<Model::MinerCard>(
        RequestWithToken("/api/v1/miner/cards",
                         Json{{"page", page}, {"size", size}, {"quality", quality}, {"level", level}}, std::move(el)),
        "cards");
}

Engine::Task<HttpApi::Reply> HttpApi::MinerCardMount(std::int32_t cardID, std::int32_t slot, HostElement el) {
    return RequestWithToken("/api/v1/miner/mount", Json{{"card_id", cardID}, {"slot", slot}}, std::move(el));
}

Engine::Task<HttpApi::Reply> HttpApi::MinerReceiveIncome(HostElement el) {
    return RequestWithToken("/api/v1/miner/receive", nullptr, std::move(el));
}

Engine::Task<std::optional<std::vector<Model::MinerDrawConfig>>> HttpApi::MinerDrawItems(HostElement el) {
    return ApiResult::List<Model::MinerDrawConfig>(
        RequestWithToken("/api/v1/miner/draw_config", nullptr, std::move(el)), "items");
}

Engine::Task<std::optional<std::vector<Model::MinerCard>>> HttpApi::MinerCardDraw(std::int32_t index, HostElement el) {
    return ApiResult::List<Model::MinerCard>(
        RequestWithToken("/api/v1/miner/draw", Json{{"index", index}}, std::move(el)), "cards");
}

Engine::Task<std::optional<std::vector<Model::MinerRankItem>>> HttpApi::MinerRank(std::int32_t page, std::int32_t size,
                                                                                  HostElement el) {
    return ApiResult::List<Model::MinerRankItem>(
        RequestWithToken("/api/v1/miner/rank", Json{{"page", page}, {"size", size}}, std::move(el)), "rank");
}

Engine::Task<std::optional<Model::CardRepairInfo>> HttpApi::MinerCardRepairInfo(std::int32_t cardID, HostElement el) {
    return ApiResult::Record<Model::CardRepairInfo>(
        RequestWithToken("/api/v1/miner/repair_info", Json{{"card_id", cardID}}, std::move(el)));
}

Engine::Task<HttpApi::Reply> HttpApi::MinerCardRepair(std::int32_t cardID, HostElement el) {
    return RequestWithToken("/api/v1/miner/repair", Json{{"card_id", cardID}}, std::move(el));
}

// The fee comes back as a plain number. Unlike the optional results around it, the type has no
// empty state that would mark a missing fee.
Engine::Task<std::int32_t> HttpApi::MinerCardComposeInfo(std::int32_t quality, std::int32_t level, HostElement el) {
    return ApiResult::Number(
        RequestWithToken("/api/v1/miner/compose_info", Json{{"quality", quality}, {"level", level}}, std::move(el)),
        "ticket_fee");
}

// A simpler form of MinerCardComposition for callers that only want the card.
Engine::Task<std::optional<Model::MinerCard>> HttpApi::MinerCardCompose(std::vector<std::int32_t> cards,
                                                                        HostElement el) {
    const auto composition = co_await MinerCardComposition(std::move(cards), std::move(el));
    // Two levels of optional become one. An outer value holding a card gives that card; an outer
    // value holding nothing and an empty outer value both give nullopt, so the caller can't tell
    // those two apart.
    co_return composition ? *composition : std::nullopt;
}

// Keeps both levels of the result: the outer one can be set while the inner one has no card. Use
// this form where that difference matters.
Engine::Task<std::optional<std::optional<Model::MinerCard>>> HttpApi::MinerCardComposition(
    std::vector<std::int32_t> cards, HostElement el) {
    return ApiResult::AcceptedMemberRecord<Model::MinerCard>(
        RequestWithToken("/api/v1/miner/compose", Json{{"card_ids", std::move(cards)}}, std::move(el)), "new_card");
}

}  // namespace Torvane::Data
