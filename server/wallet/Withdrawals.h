#pragma once

#include "server/wallet/WalletRules.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Torvane::DevServer {

class Database;

// The players' withdrawals in the store, with the payout simulator: a withdrawal's state is read
// in closed form from its moment and id at any later time, Pending, then Handling, then Success
// with a transaction hash, or Failed for every `failEvery`-th withdrawal of the server. A failed
// one is paid back by the caller through the ledger (Unrefunded, MarkRefunded). Used inside a
// transaction.
class Withdrawals {
public:
    enum class Status { Pending = 0, Handling = 1, Success = 2, Failed = 3 };

    struct Row {
        std::int64_t id = 0;
        std::int64_t userId = 0;
        int optionId = 0;
        std::string symbol;
        std::string network;
        std::string address;
        std::int64_t units = 0;
        std::int64_t diamonds = 0;
        std::int64_t createdAt = 0;
    };

    struct Reading {
        Status status = Status::Pending;
        std::string txHash;  // empty until paid
        std::string reason;  // empty unless failed
    };

    static constexpr std::int64_t kSecondsPerDay = 86400;
    static constexpr std::string_view kFailureReason =
        "The chain network refused the transfer; the amount and the diamonds were refunded";

    Withdrawals(Database& database, const WalletRules::Payout& payout) : _database(database), _payout(payout) {}

    // Records a withdrawal made at `now`; its id.
    std::int64_t Add(const Row& row);
    // The player's withdrawals of `optionId` on the UTC day of `now`.
    int CountToday(std::int64_t userId, int optionId, std::int64_t now) const;
    // The same of every option.
    int CountToday(std::int64_t userId, std::int64_t now) const;
    // Newest first, `size` of them older than `beforeId` (0: from the newest).
    std::vector<Row> Page(std::int64_t userId, std::int64_t beforeId, int size) const;
    // The player's failed withdrawals at `now` that are not paid back yet.
    std::vector<Row> Unrefunded(std::int64_t userId, std::int64_t now) const;
    void MarkRefunded(std::int64_t id, std::int64_t now);

    Reading Read(const Row& row, std::int64_t now) const;

private:
    bool Fails(std::int64_t id) const { return id % _payout.failEvery == 0; }

    Database& _database;
    const WalletRules::Payout& _payout;
};

}  // namespace Torvane::DevServer
