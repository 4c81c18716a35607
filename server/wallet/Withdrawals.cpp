/*
 * Stores withdrawals and derives the state of each from its age, with no status column. Read
 * compares the age with the payout times and asks Fails about the id, so an unchanged row reads
 * differently as time passes. Unrefunded applies the same end time and the same Fails test, so it
 * lists failed withdrawals whose refund is not yet marked. MarkRefunded takes a withdrawal off
 * that list.
 */
#include "server/wallet/Withdrawals.h"

#include "engine/core/Hex.h"
#include "server/Crypto.h"
#include "server/store/Database.h"

namespace Torvane::DevServer {
namespace {

// RowOf reads these columns by position, so the two must change together. The trailing space
// separates the WHERE that callers append.
constexpr std::string_view kColumns =
    "SELECT id, user_id, option_id, symbol, network, address, amount, diamonds, created_at FROM withdrawals ";

Withdrawals::Row RowOf(const Rows& rows) {
    return {.id = rows.Int(0),
            .userId = rows.Int(1),
            .optionId = static_cast<int>(rows.Int(2)),
            .symbol = rows.Text(3),
            .network = rows.Text(4),
            .address = rows.Text(5),
            .units = rows.Int(6),
            .diamonds = rows.Int(7),
            .createdAt = rows.Int(8)};
}

std::vector<Withdrawals::Row> RowsOf(Rows rows) {
    std::vector<Withdrawals::Row> list;
    while (rows.Next()) {
        list.push_back(RowOf(rows));
    }
    return list;
}

}  // namespace

// The row's own id is ignored and the store's new one returned. The day is saved as a whole
// number: a createdAt of 172,805 falls on day 2. CountToday must divide the same way to match it.
std::int64_t Withdrawals::Add(const Row& row) {
    _database.Execute(
        "INSERT INTO withdrawals (user_id, option_id, symbol, network, address, amount, diamonds, day, created_at) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
        row.userId, row.optionId, row.symbol, row.network, row.address, row.units, row.diamonds,
        row.createdAt / kSecondsPerDay, row.createdAt);
    return _database.LastInsertId();
}

// Failed and refunded withdrawals count as well, so a failure does not give the day's turn back.
int Withdrawals::CountToday(std::int64_t userId, int optionId, std::int64_t now) const {
    return static_cast<int>(
        _database
            .SelectInt("SELECT COUNT(*) FROM withdrawals WHERE user_id = ?1 AND option_id = ?2 AND day = ?3", userId,
                       optionId, now / kSecondsPerDay)
            .value_or(0));
}

int Withdrawals::CountToday(std::int64_t userId, std::int64_t now) const {
    return static_cast<int>(
        _database
            .SelectInt("SELECT COUNT(*) FROM withdrawals WHERE user_id = ?1 AND day = ?2", userId, now / kSecondsPerDay)
            .value_or(0));
}

// Newest first; a beforeId of 0 starts at the top, and the last id of one page fetches the next.
// Paging by id keeps new withdrawals from shifting later pages.
std::vector<Withdrawals::Row> Withdrawals::Page(std::int64_t userId, std::int64_t beforeId, int size) const {
    return RowsOf(
        _database.Select(std::string(kColumns) + "WHERE user_id = ?1 AND (?2 = 0 OR id < ?2) ORDER BY id DESC LIMIT ?3",
                         userId, beforeId, size));
}

std::vector<Withdrawals::Row> Withdrawals::Unrefunded(std::int64_t userId, std::int64_t now) const {
    std::vector<Row> failed;
    // Created at or before now minus the end time is the same boundary as in Read: with 600
    // seconds and now at 1000, a row from 400 is included.
    for (Row& row : RowsOf(_database.Select(std::string(kColumns) +
                                                "WHERE user_id = ?1 AND refunded_at IS NULL AND created_at <= ?2 "
                                                "ORDER BY id",
                                            userId, now - _payout.endedAfterSeconds))) {
        if (Fails(row.id)) {
            failed.push_back(std::move(row));
        }
    }
    return failed;
}

void Withdrawals::MarkRefunded(std::int64_t id, std::int64_t now) {
    // A second call changes nothing and keeps the first time. Only the mark is set here; giving
    // the diamonds back is a separate step.
    _database.Execute("UPDATE withdrawals SET refunded_at = ?2 WHERE id = ?1 AND refunded_at IS NULL", id, now);
}

Withdrawals::Reading Withdrawals::Read(const Row& row, std::int64_t now) const {
    const std::int64_t age = now - row.createdAt;
    // Each limit belongs to the later state: with 60 and 600 seconds, age 59 is pending, 60 is
    // handling and 600 has ended. A creation time ahead of now also reads as pending.
    if (age < _payout.handlingAfterSeconds) {
        return {};
    }
    if (age < _payout.endedAfterSeconds) {
        return {.status = Status::Handling, .txHash = {}, .reason = {}};
    }
    if (Fails(row.id)) {
        return {.status = Status::Failed, .txHash = {}, .reason = std::string(kFailureReason)};
    }
    // A stand-in for the chain's hash: the same for the same withdrawal on every reading.
    const std::string hash = Engine::Hex(Crypto::Sha256("withdrawal " + std::to_string(row.id) + " " + row.address));
    // The hash takes the "0x" prefix only when the address has it.
    return {.status = Status::Success, .txHash = row.address.starts_with("0x") ? "0x" + hash : hash, .reason = {}};
}

}  // namespace Torvane::DevServer
