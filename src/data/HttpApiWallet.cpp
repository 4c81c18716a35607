/*
 * Sends the wallet requests: balance, token exchange, address binding, withdrawal and recharge
 * addresses. The balance is tied to a DataManager member, lists and the address map become typed
 * records, and calls that change something return the raw reply. Inputs are passed on without a
 * check here, so symbols, chains and amounts must be valid before the call.
 */
#include "src/data/ApiResult.h"
#include "src/data/DataManager.h"
#include "src/data/HttpApi.h"

namespace Torvane::Data {

Engine::Task<HttpApi::Reply> HttpApi::WalletInfo(HostElement el) {
    return ApiResult::Stored(RequestWithToken("/api/v1/wallet/token_wallet", nullptr, std::move(el)),
                             &DataManager::WalletInfo);
}

Engine::Task<std::optional<std::vector<Model::TokenExchangeInfo>>> HttpApi::TokenExchangeList(HostElement el) {
    return ApiResult::List<Model::TokenExchangeInfo>(
        RequestWithToken("/api/v1/wallet/token_exchange_list", nullptr, std::move(el)), "token_list");
}

Engine::Task<HttpApi::Reply> HttpApi::TokenExchange(std::string symbol, std::int32_t tickets, HostElement el) {
    return RequestWithToken("/api/v1/wallet/token_exchange", Json{{"symbol", std::move(symbol)}, {"tickets", tickets}},
                            std::move(el));
}

// The chain travels under the key "network", here and in WalletTokenWithdraw, so both must be
// given the same kind of name.
Engine::Task<HttpApi::Reply> HttpApi::BindWalletAddress(std::string chain, std::string address, HostElement el) {
    return RequestWithToken("/api/v1/wallet/bind_token_address",
                            Json{{"network", std::move(chain)}, {"address", std::move(address)}}, std::move(el));
}

Engine::Task<std::optional<std::vector<Model::WithdrawConfigItem>>> HttpApi::WithdrawConfig(HostElement el) {
    return ApiResult::List<Model::WithdrawConfigItem>(
        RequestWithToken("/api/v1/wallet/withdraw_config", nullptr, std::move(el)), "withdraw_configs");
}

// The request carries an index and a chain but no amount or address.
Engine::Task<HttpApi::Reply> HttpApi::WalletTokenWithdraw(std::int32_t index, std::string chain, HostElement el) {
    return RequestWithToken("/api/v1/wallet/withdraw", Json{{"index", index}, {"network", std::move(chain)}},
                            std::move(el));
}

// Takes a 32-bit last id, while CommissionRecord of the team requests takes a 64-bit one.
Engine::Task<std::optional<std::vector<Model::TokenWithdrawLog>>> HttpApi::WalletTokenWithdrawRecord(
    std::int32_t lastID, std::int32_t size, HostElement el) {
    return ApiResult::List<Model::TokenWithdrawLog>(
        RequestWithToken("/api/v1/wallet/records", Json{{"last_id", lastID}, {"size", size}}, std::move(el)),
        "records");
}

// Record is given no member name, unlike the List calls, which each name the member that holds
// their array.
Engine::Task<std::optional<Model::TokenRechargeNetAddressMap>> HttpApi::RechargeAddressMap(HostElement el) {
    return ApiResult::Record<Model::TokenRechargeNetAddressMap>(
        RequestWithToken("/api/v1/wallet/recharge_address_map", nullptr, std::move(el)));
}

}  // namespace Torvane::Data
