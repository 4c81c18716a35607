/*
 * Credits a pretend usdt deposit to the player who owns the address, within one write transaction
 * on the server's store. The address row names the player, token and network, and the settings
 * then give the network's limit and the ticket rate. Every DepositRefused here is thrown before
 * the deposit row is inserted. The row's id then ties the ledger movement and the team commission
 * to it, and the commit comes last.
 */
#include "server/wallet/DepositSimulator.h"

#include "server/ServerSettings.h"
#include "server/economy/Players.h"
#include "server/economy/Teams.h"
#include "server/economy/TokenBalances.h"
#include "server/store/Database.h"
#include "server/store/Schema.h"
#include "server/store/Transaction.h"
#include "server/wallet/WalletAddresses.h"

#include <cmath>

namespace Torvane::DevServer {
namespace {

// Deposits buy tickets only in this token.
constexpr std::string_view kTicketToken = "usdt";

}  // namespace

DepositSimulator::DepositSimulator(const std::filesystem::path& dataDirectory, const ServerSettings& settings)
    : _store(dataDirectory / "devserver.db"), _settings(settings) {}

DepositSimulator::Credit DepositSimulator::Deposit(const std::string& address, double amount, std::int64_t now) {
    // Tested before the store is opened, so a wrong directory is reported by its path.
    if (!std::filesystem::exists(_store)) {
        throw DepositRefused("there is no store at " + _store.string() + ": start the server there first");
    }
    Database database(_store);
    Schema::Apply(database);
    // Opened before the lookup and the balance check, so that these and the writes belong to one
    // transaction.
    Transaction transaction(database, Transaction::Kind::Write);
    const auto deposit = WalletAddresses(database).FindDeposit(address);
    if (!deposit) {
        throw DepositRefused("the server made no deposit address " + address);
    }
    if (deposit->symbol != kTicketToken) {
        throw DepositRefused("the address is for " + deposit->symbol + "; only usdt deposits buy tickets");
    }
    // A token or network no longer in the settings leaves a null pointer and is refused like a
    // closed one.
    const WalletRules::Token* token = _settings.Wallet().FindToken(deposit->symbol);
    const WalletRules::Network* network = token != nullptr ? token->FindNetwork(deposit->network) : nullptr;
    if (network == nullptr || !network->canRecharge) {
        throw DepositRefused("deposits on " + deposit->network + " are closed");
    }
    // NaN makes both comparisons false, so isfinite must catch it. The test against zero matters
    // when the network's limit is 0.
    if (!std::isfinite(amount) || amount < network->rechargeLimit || amount <= 0) {
        throw DepositRefused("the least deposit on " + deposit->network + " is " +
                             std::to_string(network->rechargeLimit) + " usdt");
    }
    // At a rate of 10, an amount of 2.57 buys 25 tickets.
    const double tickets = std::floor(amount * _settings.Wallet().usdtTicketRate);
    MovementLedger ledger(database);
    Players players(database, _settings.GameEconomy(), ledger);
    PlayerState player = players.Load(deposit->userId, now);
    // Compared as doubles before the cast to int64, which is undefined for a value out of range.
    // Subtracting the balance from the maximum gives the room left without forming a sum that is
    // too large.
    if (tickets < 1 || tickets > static_cast<double>(MovementLedger::kMaxBalance - player.ticket)) {
        throw DepositRefused("the deposit would buy " + std::to_string(tickets) + " tickets, which the balance of " +
                             std::to_string(player.ticket) + " cannot take");
    }
    const auto credited = static_cast<std::int64_t>(tickets);
    database.Execute("INSERT INTO deposits (address, amount, ticket, deposited_at) VALUES (?1, ?2, ?3, ?4)", address,
                     TokenBalances::UnitsOf(amount), credited, now);
    // Read straight after the insert, before the calls below can insert rows of their own.
    const std::int64_t depositId = database.LastInsertId();
    players.Change(player, MovementLedger::Asset::Ticket, credited,
                   {MovementLedger::Reason::Deposit, std::to_string(depositId), now});
    // The inviter earns a commission on the friend's deposit, in the same transaction.
    Teams(database, _settings.Team())
        .RecordDeposit(deposit->userId, std::to_string(depositId), static_cast<std::int64_t>(std::floor(amount)), now);
    transaction.Commit();
    return {.depositId = depositId, .userId = deposit->userId, .ticket = credited, .balance = player.ticket};
}

}  // namespace Torvane::DevServer
