#pragma once

#include "server/wallet/WalletRules.h"

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>

namespace Torvane::DevServer {

class Database;

// The addresses of the players' wallets in the store: the withdrawal address each saved per
// chain network, and the deposit address the server gives each per token and network, made once
// and kept. Used inside a transaction. A deposit address is random; a seed makes the addresses
// repeat, for tests and repeatable headless runs only.
class WalletAddresses {
public:
    struct Deposit {
        std::int64_t userId = 0;
        std::string symbol;
        std::string network;
    };

    explicit WalletAddresses(Database& database, std::optional<std::uint64_t> seed = std::nullopt);

    // Network name to the saved address.
    std::map<std::string, std::string> WithdrawAddresses(std::int64_t userId) const;
    // Replaces the address saved for the network.
    void Bind(std::int64_t userId, std::string_view network, std::string_view address, std::int64_t now);

    // The player's deposit address for the token on the network, made now if it has none.
    std::string DepositAddress(std::int64_t userId, std::string_view symbol, const WalletRules::Network& network);
    // Whose deposit address it is; nothing for one the server did not make.
    std::optional<Deposit> FindDeposit(std::string_view address) const;

private:
    std::string AccountBytes();

    Database& _database;
    std::optional<std::mt19937_64> _seeded;
};

}  // namespace Torvane::DevServer
