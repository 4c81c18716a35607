/*
 * Answers the wallet calls by combining the configured tokens, networks and options with what is
 * stored for the player. A handler refuses by throwing EndpointError, and an exchange or a
 * withdrawal passes all its checks before it stores its own row. That row comes before the
 * movements of balance, because its id becomes their cause. The token balances, the withdrawal
 * options, withdrawing and the log each run RefundFailed before they read balances or rows, so a
 * failed payout is settled on the next such call.
 */
#include "server/endpoints/Wallet.h"

#include "server/IntegerLimits.h"
#include "server/endpoints/SignedIn.h"
#include "server/http/EndpointError.h"
#include "server/wallet/AddressForms.h"

#include <algorithm>
#include <cctype>

namespace Torvane::DevServer {
namespace {

using Json = nlohmann::ordered_json;
using Asset = MovementLedger::Asset;
using Reason = MovementLedger::Reason;

// Limits in bytes, not characters; a longer text is refused, never cut.
constexpr std::size_t kMaxNetworkBytes = 32;
constexpr std::size_t kMaxSymbolBytes = 32;
constexpr std::size_t kMaxAddressBytes = 128;
// A larger page size is refused as an invalid parameter, not lowered to this value.
constexpr int kMaxRecordsPerPage = 100;

// Serves text shown to the player only: look-ups and ledger entries keep the symbol as configured.
// The parameter is a copy, so the caller's symbol stays unchanged.
std::string Upper(std::string text) {
    // std::toupper is undefined for negative values, which a plain char may hold for bytes above
    // 127, hence the cast to unsigned char first.
    std::ranges::transform(text, text.begin(),
                           [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    return text;
}

// Pays back every withdrawal whose payout has failed by `now`, once: the amount and the diamonds.
void RefundFailed(GameServices& services, std::int64_t userId, std::int64_t now) {
    // The caller's `now` decides which payouts count as failed, so a withdrawal can turn up here
    // without anything having been written to it since it was made.
    const auto failed = services.withdrawals.Unrefunded(userId, now);
    // The usual case: nothing to pay back, so the player is not even loaded.
    if (failed.empty()) {
        return;
    }
    // Loaded once for all rows. Each Change below gets this same object, and the room left for
    // diamonds is taken from it again for each row.
    PlayerState player = services.players.Load(userId, now);
    for (const Withdrawals::Row& row : failed) {
        // Holds the id of the withdrawal, as the cause of the original debit in Withdraw does, so
        // both movements point at the same row.
        const MovementLedger::Cause cause{Reason::Refund, std::to_string(row.id), now};
        services.ledger.Move(
            {.userId = userId, .asset = Asset::Token, .symbol = row.symbol, .amount = row.units, .cause = cause});
        // The withdrawal took these diamonds, so the balance has room for them unless as many were
        // earned since; a refund never fails a reading, so a balance that full takes what it can.
        const std::int64_t diamonds = std::min(row.diamonds, MovementLedger::kMaxBalance - player.diamonds);
        // With room for 10 diamonds and a row that cost 30, 10 are paid back; the row is still
        // marked below, so the other 20 are not paid later. The tokens above are returned in full,
        // without such a cap.
        services.players.Change(player, Asset::Diamonds, diamonds, cause);
        // Every later call asks for the unrefunded rows again, so a row has to be marked in the
        // same pass as its payments, or it would be paid twice.
        services.withdrawals.MarkRefunded(row.id, now);
    }
}

// One network of a token in the client's form: the token's symbol is repeated in each record, and
// the two permissions go out as the numbers 1 and 0, not as JSON booleans.
Json NetworkRecord(const WalletRules::Token& token, const WalletRules::Network& network) {
    return {{"symbol", token.symbol},
            {"chain_net", network.chainNet},
            {"sub_symbol", network.subSymbol},
            {"name", network.name},
            {"fee", network.fee},
            {"recharge_limit", network.rechargeLimit},
            {"block", network.block},
            {"can_recharge", network.canRecharge ? 1 : 0},
            {"can_withdraw", network.canWithdraw ? 1 : 0}};
}

Json TokenWallet(GameServices& services, const EndpointRequest& request, std::int64_t userId) {
    const std::int64_t now = request.UnixSeconds();
    // Has to come before the balances are read, or the reply would leave out tokens returned by
    // this very call.
    RefundFailed(services, userId, now);
    const auto balances = services.tokens.Of(userId);
    Json tokens = Json::array();
    for (const WalletRules::Token& token : services.settings.Wallet().tokens) {
        // The list follows the configured tokens, not the held ones: a token the player has never
        // had is still shown, with a balance of 0.
        const auto held = balances.find(token.symbol);
        Json networks = Json::array();
        for (const auto& network : token.networks) {
            networks.push_back(NetworkRecord(token, network));
        }
        // Amounts are kept as whole units and pass through AmountOf for the reply. "network" names
        // the first configured network, or is empty for a token that has none.
        tokens.push_back({{"symbol", token.symbol},
                          {"balance", TokenBalances::AmountOf(held == balances.end() ? 0 : held->second)},
                          {"withdraw_limit", TokenBalances::AmountOf(token.withdrawLimit)},
                          {"withdraw_symbol", token.symbol},
                          {"scale", token.scale},
                          {"network", token.networks.empty() ? "" : token.networks.front().chainNet},
                          {"ticket_exchange_price", token.ticketExchangePrice},
                          {"pledge_ticket_earning", token.pledgeTicketEarning},
                          {"networks", networks}});
    }
    // Counts today's withdrawals over all options, unlike "today_times" in WithdrawConfig, which
    // counts them for one option.
    return {{"token_list", tokens}, {"withdraw_times", services.withdrawals.CountToday(userId, now)}};
}

Json ExchangeList(GameServices& services, const EndpointRequest&, std::int64_t) {
    Json tokens = Json::array();
    for (const WalletRules::Token& token : services.settings.Wallet().tokens) {
        tokens.push_back({{"exchange_rate", token.exchangeRate},
                          {"scale", token.scale},
                          {"step", token.exchangeStep},
                          {"symbol", token.symbol}});
    }
    return {{"token_list", tokens}};
}

// Turns tickets into units of a token. Both parameters are read before the token is tested, so a
// malformed "tickets" is reported first even when the symbol is unknown.
Json Exchange(GameServices& services, const EndpointRequest& request, std::int64_t userId) {
    const WalletRules::Token* token = services.settings.Wallet().FindToken(request.Text("symbol", kMaxSymbolBytes));
    const std::int64_t tickets = request.Integer("tickets", 1, kInt32Max);
    if (token == nullptr) {
        throw EndpointError(ErrorCode::NotFound, "There is no such token to exchange into");
    }
    // With a step of 10, 30 tickets pass and 25 are refused, since 25 % 10 leaves 5.
    if (tickets % token->exchangeStep != 0) {
        throw EndpointError(ErrorCode::Refused,
                            "Coins are exchanged in steps of " + std::to_string(token->exchangeStep));
    }
    const std::int64_t now = request.UnixSeconds();
    PlayerState player = services.players.Load(userId, now);
    // The last check before the first write; having exactly as many tickets as asked for is
    // enough.
    if (player.ticket < tickets) {
        throw EndpointError(ErrorCode::Refused, "Coins are not enough");
    }
    const std::int64_t units = token->UnitsFor(tickets);
    // Stored before any balance moves, because both movements below need the id of this row.
    services.database.Execute(
        "INSERT INTO token_exchanges (user_id, symbol, ticket, amount, exchanged_at) VALUES (?1, ?2, ?3, ?4, ?5)",
        userId, token->symbol, tickets, units, now);
    // The id must be read before the next statement that may insert a row, so the cause is built
    // ahead of Change and Move.
    const MovementLedger::Cause cause{Reason::Exchange, std::to_string(services.database.LastInsertId()), now};
    // A negative amount takes from a balance and a positive one adds to it; the two movements
    // share one cause.
    services.players.Change(player, Asset::Ticket, -tickets, cause);
    const std::int64_t balance = services.ledger.Move(
        {.userId = userId, .asset = Asset::Token, .symbol = token->symbol, .amount = units, .cause = cause});
    return {{"symbol", token->symbol},
            {"tickets", tickets},
            {"amount", TokenBalances::AmountOf(units)},
            {"balance", TokenBalances::AmountOf(balance)},
            {"ticket", player.ticket}};
}

// Saves an address per player and network, not per token: the network is looked up among those of
// all tokens, and one saved address serves every token withdrawn over it.
Json BindAddress(GameServices& services, const EndpointRequest& request, std::int64_t userId) {
    const std::string& name = request.Text("network", kMaxNetworkBytes);
    // An empty address gets past this reader, so it is the form check below that decides on it.
    const std::string& address = request.Text("address", kMaxAddressBytes, true);
    const WalletRules::Network* network = services.settings.Wallet().FindNetwork(name);
    if (network == nullptr) {
        throw EndpointError(ErrorCode::NotFound, "There is no chain network " + name);
    }
    if (!AddressForms::IsValid(network->form, address)) {
        throw EndpointError(ErrorCode::InvalidParameter, "This is not an address of " + name + ": expected " +
                                                             std::string(AddressForms::Describe(network->form)));
    }
    services.addresses.Bind(userId, name, address, request.UnixSeconds());
    return {{"network", name}, {"address", address}};
}

Json WithdrawConfig(GameServices& services, const EndpointRequest& request, std::int64_t userId) {
    const std::int64_t now = request.UnixSeconds();
    RefundFailed(services, userId, now);
    Json options = Json::array();
    // Disabled options are listed too, with the flag set; Withdraw is what refuses them.
    for (const auto& option : services.settings.Wallet().options) {
        options.push_back({{"balance", TokenBalances::AmountOf(option.units)},
                           {"day_times", option.dayTimes},
                           {"diamond", option.diamond},
                           {"disable", option.disabled ? 1 : 0},
                           {"id", option.id},
                           {"symbol", option.symbol},
                           {"today_times", services.withdrawals.CountToday(userId, option.id, now)},
                           {"token_symbol", Upper(option.symbol)}});
    }
    return {{"withdraw_configs", options}};
}

// Refunds come first, then the checks of address, daily count, tokens and diamonds, and only then
// the new row and the two debits. The order of the checks decides which message a player sees when
// several of them fail.
Json Withdraw(GameServices& services, const EndpointRequest& request, std::int64_t userId) {
    const WalletRules& rules = services.settings.Wallet();
    const WalletRules::WithdrawOption* option = rules.FindOption(request.Integer("index", 1, kInt32Max));
    // A missing or null network is refused here: a withdrawal never goes out without one.
    const std::string& name = request.Text("network", kMaxNetworkBytes);
    if (option == nullptr || option->disabled) {
        throw EndpointError(ErrorCode::NotFound, "There is no such withdrawal option");
    }
    // The pointer is dereferenced untested: the settings must hold a token for the symbol of every
    // enabled option.
    const WalletRules::Token& token = *rules.FindToken(option->symbol);
    // Searches this token's networks only, so a network that belongs to another token is refused
    // even if the player has an address for it.
    const WalletRules::Network* network = token.FindNetwork(name);
    if (network == nullptr || !network->canWithdraw) {
        throw EndpointError(ErrorCode::Refused, Upper(token.symbol) + " cannot be withdrawn to " + name);
    }
    const std::int64_t now = request.UnixSeconds();
    // Runs before the balances and the player are loaded, so tokens and diamonds just given back
    // can pay for this withdrawal.
    RefundFailed(services, userId, now);
    const auto addresses = services.addresses.WithdrawAddresses(userId);
    const auto address = addresses.find(name);
    if (address == addresses.end()) {
        throw EndpointError(ErrorCode::Refused, "Please save a withdrawal address for " + name + " first");
    }
    // With a daily limit of 1, the first request sees a count of 0 and passes, and the second sees
    // 1 and is refused.
    if (services.withdrawals.CountToday(userId, option->id, now) >= option->dayTimes) {
        throw EndpointError(ErrorCode::Refused, "This withdrawal has been used up today, try again tomorrow");
    }
    const auto balances = services.tokens.Of(userId);
    const auto held = balances.find(token.symbol);
    const std::int64_t balance = held == balances.end() ? 0 : held->second;
    // Two separate minimums: the balance must cover the option and also reach the token's limit.
    // With a limit of 50 and an option of 20, a balance of 30 is refused.
    if (balance < option->units || balance < token.withdrawLimit) {
        throw EndpointError(ErrorCode::Refused, Upper(token.symbol) + " balance is not enough");
    }
    // Loaded after RefundFailed, which works on its own PlayerState; an earlier copy would not
    // show the diamonds it returned.
    PlayerState player = services.players.Load(userId, now);
    if (player.diamonds < option->diamond) {
        throw EndpointError(ErrorCode::Refused, "Diamonds are not enough");
    }
    // The row keeps the address, units and diamonds of this moment, so a later refund pays back
    // what was taken even if the option's settings change.
    const std::int64_t id = services.withdrawals.Add({.userId = userId,
                                                      .optionId = option->id,
                                                      .symbol = token.symbol,
                                                      .network = name,
                                                      .address = address->second,
                                                      .units = option->units,
                                                      .diamonds = option->diamond,
                                                      .createdAt = now});
    const MovementLedger::Cause cause{Reason::Withdrawal, std::to_string(id), now};
    services.ledger.Move(
        {.userId = userId, .asset = Asset::Token, .symbol = token.symbol, .amount = -option->units, .cause = cause});
    services.players.Change(player, Asset::Diamonds, -option->diamond, cause);
    return {{"id", id}, {"diamonds", player.diamonds}};
}

Json Records(GameServices& services, const EndpointRequest& request, std::int64_t userId) {
    // Required on the first page as well, where 0 is accepted.
    const std::int64_t lastId = request.Integer("last_id", 0, kInt32Max);
    const auto size = static_cast<int>(request.Integer("size", 1, kMaxRecordsPerPage));
    const std::int64_t now = request.UnixSeconds();
    RefundFailed(services, userId, now);
    Json records = Json::array();
    for (const Withdrawals::Row& row : services.withdrawals.Page(userId, lastId, size)) {
        // Status, hash and reason are worked out for the time of this request, so the same row can
        // read differently on a later call.
        const Withdrawals::Reading reading = services.withdrawals.Read(row, now);
        records.push_back({{"id", row.id},
                           {"symbol", row.symbol},
                           {"address", row.address},
                           {"amount", TokenBalances::AmountOf(row.units)},
                           {"tx_hash", reading.txHash},
                           {"status", static_cast<int>(reading.status)},
                           {"reason", reading.reason},
                           {"create_at", row.createdAt}});
    }
    return {{"records", records}};
}

Json RechargeAddresses(GameServices& services, const EndpointRequest&, std::int64_t userId) {
    const WalletRules& rules = services.settings.Wallet();
    Json map = Json::object();
    for (const WalletRules::Token& token : rules.tokens) {
        Json addresses = Json::array();
        for (const auto& network : token.networks) {
            // A network closed to deposits is skipped before DepositAddress is called, so no
            // address is asked for on it.
            if (network.canRecharge) {
                addresses.push_back({{"address", services.addresses.DepositAddress(userId, token.symbol, network)},
                                     {"chain_net", network.chainNet},
                                     {"name", network.name}});
            }
        }
        // A token with no network open to deposits is left out of the map; if that holds for all
        // of them, the map is still an empty object, not null.
        if (!addresses.empty()) {
            map[token.symbol] = addresses;
        }
    }
    return {{"usdt_ticket_rate", rules.usdtTicketRate}, {"recharge_address_map", map}};
}

}  // namespace

void AddWalletEndpoints(Router& router, GameServices& services) {
    using Kind = Transaction::Kind;
    // The readings of withdrawals write too: a failed payout is refunded the first time it is seen.
    AddServiceEndpoint(router, services, "/api/v1/wallet/token_wallet", Kind::Write, TokenWallet);
    // The only handler here that uses nothing but the settings, and so the only one registered as
    // a read.
    AddServiceEndpoint(router, services, "/api/v1/wallet/token_exchange_list", Kind::Read, ExchangeList);
    AddServiceEndpoint(router, services, "/api/v1/wallet/token_exchange", Kind::Write, Exchange);
    AddServiceEndpoint(router, services, "/api/v1/wallet/bind_token_address", Kind::Write, BindAddress);
    AddServiceEndpoint(router, services, "/api/v1/wallet/withdraw_config", Kind::Write, WithdrawConfig);
    AddServiceEndpoint(router, services, "/api/v1/wallet/withdraw", Kind::Write, Withdraw);
    AddServiceEndpoint(router, services, "/api/v1/wallet/records", Kind::Write, Records);
    // A deposit address is made the first time it is shown.
    AddServiceEndpoint(router, services, "/api/v1/wallet/recharge_address_map", Kind::Write, RechargeAddresses);
}

}  // namespace Torvane::DevServer
