#pragma once

#include "engine/core/Task.h"
#include "src/data/CachedRecord.h"
#include "src/model/Achievement.h"
#include "src/model/CardRepairInfo.h"
#include "src/model/CheckVersionResult.h"
#include "src/model/Equipment.h"
#include "src/model/GameSettleRequest.h"
#include "src/model/MinerCard.h"
#include "src/model/MinerDrawConfig.h"
#include "src/model/MinerRankItem.h"
#include "src/model/MinerSlot.h"
#include "src/model/MissionResponse.h"
#include "src/model/PlayerWalletInfo.h"
#include "src/model/TokenExchangeInfo.h"
#include "src/model/TokenRechargeNetAddressMap.h"
#include "src/model/TokenWithdrawLog.h"
#include "src/model/WithdrawConfigItem.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Torvane::Engine::UI {
class Element;
}

namespace Torvane::Data {

// The element a failing call shows the standard error alert over, normally the calling screen's
// root; without one the failure only goes to the error log.
using HostElement = std::shared_ptr<Engine::UI::Element>;

// The API between the screens and the transport: one operation per server endpoint, all built on
// Request and RequestWithToken. The frame judges the reply's "error", tells the player about a
// failure, and hands the caller the whole reply or nothing; screens only test for nothing.
class HttpApi {
public:
    using Json = nlohmann::ordered_json;
    using Reply = std::optional<Json>;

    // The login token is no longer valid: confirming the alert logs the player out.
    static constexpr int kTokenInvalidCode = 1000;
    // The frame's own code for a transport that yielded no result object.
    static constexpr int kNoResultCode = 500;

    HttpApi() = delete;

    // Sends `data` (null for none) to the endpoint path `url` and judges the result: the reply when
    // its "error" is 0 or absent, else nothing after the failure was shown or logged.
    static Engine::Task<Reply> Request(std::string url, Json data, HostElement el);
    // As Request with the login token added as "token". Without a stored token nothing is sent:
    // the login scene is loaded and the result is nothing.
    static Engine::Task<Reply> RequestWithToken(std::string url, Json data, HostElement el);

    // The remote configuration: stores "data"'s "config" object in DataManager (or none) and
    // yields the reply.
    static Engine::Task<Reply> GetConfig(HostElement el);

    // Account (HttpApiAccount.cpp). The two logins store the token of an accepted reply in the
    // preferences and yield the reply; a reply without "error" counts as a failure.
    static Engine::Task<std::optional<Model::CheckVersionResult>> CheckVersion(HostElement el);
    // `data` holds "id_token" and, when a deep link is stored, "dynamic_link"; it is sent as it is.
    static Engine::Task<Reply> FireBaseLogin(Json data, HostElement el);
    static Engine::Task<Reply> GuestLogin(HostElement el);
    // Stores the account in DataManager::UserData, raising OnUserDetailChanged.
    static Engine::Task<Reply> UserInfo(HostElement el);

    // Player, guns and games (HttpApiGame.cpp).
    // Stores the player's state in DataManager::PlayerData, raising OnPlayerDataChanged.
    static Engine::Task<Reply> PlayerInfo(HostElement el);
    static Engine::Task<Reply> DamageSkillLevelUp(HostElement el);
    static Engine::Task<Reply> RateSkillLevelUp(HostElement el);
    static Engine::Task<std::optional<std::vector<Model::Equipment>>> EquipmentShop(HostElement el);
    static Engine::Task<Reply> BuyEquipment(std::int32_t id, HostElement el);
    static Engine::Task<Reply> EquipmentEquip(std::int32_t id, HostElement el);
    // Energy, and diamonds for the game `gameLogID`, for the rewarded video `adID` the player watched.
    static Engine::Task<Reply> ExchangeEnergy(std::string adID, HostElement el);
    static Engine::Task<Reply> ExchangeDiamond(std::int64_t gameLogID, std::string adID, HostElement el);
    // Keeps the new game's "log_id" as DataManager::LastGameLogID (0 when the reply has none).
    static Engine::Task<Reply> StartGame(HostElement el);
    static Engine::Task<Reply> GameSettle(Model::GameSettleRequest request, HostElement el);

    // The miner (HttpApiMiner.cpp). "page" counts from 1; a quality or level of 0 lists them all;
    // a card is named by its ID, not its kind.
    // Stores the miner in DataManager::Miner, raising OnMinerDataChanged.
    static Engine::Task<Reply> MinerInfo(HostElement el);
    // Stores the slots in DataManager::MinerSlot, raising OnMinerSlotChanged, and yields them.
    static Engine::Task<CachedRecord<Model::MinerSlot>::Pointer> MinerCardSlots(HostElement el);
    static Engine::Task<std::optional<std::vector<Model::MinerCard>>> MinerCardList(std::int32_t page,
                                                                                    std::int32_t size,
                                                                                    std::int32_t quality,
                                                                                    std::int32_t level, HostElement el);
    static Engine::Task<Reply> MinerCardMount(std::int32_t cardID, std::int32_t slot, HostElement el);
    static Engine::Task<Reply> MinerReceiveIncome(HostElement el);
    static Engine::Task<std::optional<std::vector<Model::MinerDrawConfig>>> MinerDrawItems(HostElement el);
    // The cards drawn from the offer `index`.
    static Engine::Task<std::optional<std::vector<Model::MinerCard>>> MinerCardDraw(std::int32_t index, HostElement el);
    static Engine::Task<std::optional<std::vector<Model::MinerRankItem>>> MinerRank(std::int32_t page,
                                                                                    std::int32_t size, HostElement el);
    static Engine::Task<std::optional<Model::CardRepairInfo>> MinerCardRepairInfo(std::int32_t cardID, HostElement el);
    static Engine::Task<Reply> MinerCardRepair(std::int32_t cardID, HostElement el);
    // The ticket fee of composing cards of this quality and level; 0 when there is none to tell.
    static Engine::Task<std::int32_t> MinerCardComposeInfo(std::int32_t quality, std::int32_t level, HostElement el);
    // Composes the cards into a new one and yields it; nothing when the reply holds no card.
    static Engine::Task<std::optional<Model::MinerCard>> MinerCardCompose(std::vector<std::int32_t> cards,
                                                                          HostElement el);
    // As MinerCardCompose, for a caller that must tell a refusal from an accepted reply without a
    // card: nothing when the call failed, else the new card if the reply held one.
    static Engine::Task<std::optional<std::optional<Model::MinerCard>>> MinerCardComposition(
        std::vector<std::int32_t> cards, HostElement el);

    // The token wallet (HttpApiWallet.cpp). A chain is a network's name, SymbolChainNet::ChainNet.
    // Stores the wallet in DataManager::WalletInfo, raising OnWalletInfoChanged.
    static Engine::Task<Reply> WalletInfo(HostElement el);
    static Engine::Task<std::optional<std::vector<Model::TokenExchangeInfo>>> TokenExchangeList(HostElement el);
    // Exchanges `tickets` coins into the token `symbol`.
    static Engine::Task<Reply> TokenExchange(std::string symbol, std::int32_t tickets, HostElement el);
    // Saves `address` as the player's withdrawal address on the network `chain`.
    static Engine::Task<Reply> BindWalletAddress(std::string chain, std::string address, HostElement el);
    static Engine::Task<std::optional<std::vector<Model::WithdrawConfigItem>>> WithdrawConfig(HostElement el);
    // Withdraws the option whose WithdrawConfigItem::ID is `index` to the address saved for `chain`.
    static Engine::Task<Reply> WalletTokenWithdraw(std::int32_t index, std::string chain, HostElement el);
    // The withdrawals newest first, `size` of them after the row `lastID` (0 for the first page).
    static Engine::Task<std::optional<std::vector<Model::TokenWithdrawLog>>> WalletTokenWithdrawRecord(
        std::int32_t lastID, std::int32_t size, HostElement el);
    static Engine::Task<std::optional<Model::TokenRechargeNetAddressMap>> RechargeAddressMap(HostElement el);

    // Invitations and teams (HttpApiTeam.cpp). Record ids are 64-bit; "last_id" 0 asks for the
    // first page of commission records, whose reply holds them in "data"'s "records"; the rank's
    // reply holds its rows in "data"'s "rank".
    // Stores the team in DataManager::Team, raising OnTeamInfoChanged.
    static Engine::Task<Reply> TeamInfo(HostElement el);
    static Engine::Task<Reply> CommissionRecord(std::int64_t lastID, std::int32_t size, HostElement el);
    static Engine::Task<Reply> ReceiveTeamReward(std::int64_t recorID, HostElement el);
    static Engine::Task<Reply> TeamInviteRank(std::int32_t size, HostElement el);

    // The daily missions (HttpApiMission.cpp). The claims yield true only for a reply whose
    // "error" is 0.
    static Engine::Task<std::optional<Model::MissionResponse>> UserMissionData(HostElement el);
    static Engine::Task<bool> ReceiveTaskReward(std::int32_t taskId, HostElement el);
    static Engine::Task<bool> ReceiveProgressReward(std::int32_t stageID, HostElement el);
    // The lifetime achievements, in the server's order, and the claim of a reached one's reward.
    static Engine::Task<std::optional<std::vector<Model::Achievement>>> UserAchievements(HostElement el);
    static Engine::Task<bool> ReceiveAchievementReward(std::int32_t achievementId, HostElement el);

    // The advertising callbacks (HttpApiAdvert.cpp) bypass the frame: they send the SDK's callback
    // information `adExtra` with the token, whatever it is, through the second transport and yield
    // its result as it is. They show nothing and store nothing; `el` is not used.
    static Engine::Task<std::optional<Json>> ADVideoPlay(std::string adExtra, HostElement el);
    static Engine::Task<std::optional<Json>> ADVideoClick(std::string adExtra, HostElement el);

private:
    static void ShowErrorAlert(const HostElement& el, int code, const std::string& text);
    static void LoadLoginScene();
};

}  // namespace Torvane::Data
