#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace Torvane::DevServer {

class ServerSettings;

// A simulated deposit the server cannot credit; the text says why.
class DepositRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// For development only, never reachable over the network: plays the chain telling the server that
// `amount` usdt arrived at one of its deposit addresses, and credits the player the tickets they
// buy at the usdt-to-ticket rate, rounded down, through the movement ledger.
// torvane-devserver --simulate-deposit ADDRESS AMOUNT runs it on a server's store.
class DepositSimulator {
public:
    struct Credit {
        std::int64_t depositId = 0;
        std::int64_t userId = 0;
        std::int64_t ticket = 0;   // credited
        std::int64_t balance = 0;  // the player's tickets after it
    };

    // `dataDirectory` is the server's (its store is devserver.db there); the store may be in use.
    DepositSimulator(const std::filesystem::path& dataDirectory, const ServerSettings& settings);

    // Throws DepositRefused for an address the server did not make, a token other than usdt, a
    // network closed to deposits, an amount below its least deposit, or a full ticket balance.
    Credit Deposit(const std::string& address, double amount, std::int64_t now);

private:
    std::filesystem::path _store;
    const ServerSettings& _settings;
};

}  // namespace Torvane::DevServer
