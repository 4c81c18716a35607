/*
 * Changes a balance and records why. Move picks the SQL for the asset, reads the present balance,
 * checks the result and only then writes the balance and its ledger row. The two writes are
 * separate statements, so the caller's transaction is what makes them stand or fall together. The
 * names given to assets and reasons are stored text that queries also match on.
 */
#include "server/economy/MovementLedger.h"

#include "server/store/Database.h"

#include <limits>
#include <stdexcept>

namespace Torvane::DevServer {
namespace {

// The SQL that reads and changes one asset's balance. Token statements take the symbol as an extra
// parameter, which is why Move binds them separately.
struct Statements {
    std::string_view read;
    std::string_view write;
};

// Column names cannot be bound, so each balance has its own pair of statements.
Statements StatementsOf(MovementLedger::Asset asset) {
    using Asset = MovementLedger::Asset;
    switch (asset) {
        case Asset::Ticket:
            return {"SELECT ticket FROM players WHERE user_id = ?1",
                    "UPDATE players SET ticket = ticket + ?2 WHERE user_id = ?1"};
        case Asset::Diamonds:
            return {"SELECT diamonds FROM players WHERE user_id = ?1",
                    "UPDATE players SET diamonds = diamonds + ?2 WHERE user_id = ?1"};
        case Asset::Energy:
            return {"SELECT energy FROM players WHERE user_id = ?1",
                    "UPDATE players SET energy = energy + ?2 WHERE user_id = ?1"};
        // A token balance is a row of its own per user and symbol. The first movement inserts it
        // and later ones add to it, whereas the other assets need an existing player row.
        case Asset::Token:
            return {"SELECT amount FROM token_balances WHERE user_id = ?1 AND symbol = ?2",
                    "INSERT INTO token_balances (user_id, symbol, amount) VALUES (?1, ?2, ?3) "
                    "ON CONFLICT (user_id, symbol) DO UPDATE SET amount = amount + excluded.amount"};
    }
    throw std::logic_error("an asset without a balance");
}

}  // namespace

std::int64_t MovementLedger::Move(const Movement& movement) {
    const bool isToken = movement.asset == Asset::Token;
    const Statements statements = StatementsOf(movement.asset);
    // A symbol passed with an asset other than a token is dropped.
    const std::string_view symbol = isToken ? movement.symbol : std::string_view();
    const auto before = isToken ? _database.SelectInt(statements.read, movement.userId, symbol)
                                : _database.SelectInt(statements.read, movement.userId);
    // A missing token row just means a balance of 0, but a missing player row is an error, even
    // for a movement of 0.
    if (!before && !isToken) {
        throw std::logic_error("user " + std::to_string(movement.userId) + " has no player");
    }
    const std::int64_t after = before.value_or(0) + movement.amount;
    // Leaves before the range check, so a movement of 0 returns the balance as it stands.
    if (movement.amount == 0) {
        return after;
    }
    // For tokens the upper test can never be true, so only the lower bound of 0 applies to them.
    const std::int64_t most = isToken ? std::numeric_limits<std::int64_t>::max() : kMaxBalance;
    // Checked before either write: with a balance of 50, a movement of -80 gives -30 and throws
    // with the store untouched.
    if (after < 0 || after > most) {
        throw std::logic_error("a movement of " + std::to_string(movement.amount) + " " +
                               std::string(NameOf(movement.asset)) + " for " +
                               std::string(NameOf(movement.cause.reason)) + " would take user " +
                               std::to_string(movement.userId) + "'s balance out of range");
    }
    // The statements add the signed amount rather than store `after`, so the balance changes by
    // exactly what the ledger row records.
    if (isToken) {
        _database.Execute(statements.write, movement.userId, symbol, movement.amount);
    } else {
        _database.Execute(statements.write, movement.userId, movement.amount);
    }
    _database.Execute(
        "INSERT INTO movements (user_id, asset, symbol, amount, reason, cause_id, moved_at) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
        movement.userId, NameOf(movement.asset), symbol, movement.amount, NameOf(movement.cause.reason),
        movement.cause.id, movement.cause.at);
    return after;
}

// These texts go into the ledger's rows, so changing one would separate old rows from new ones.
std::string_view MovementLedger::NameOf(Asset asset) {
    switch (asset) {
        case Asset::Ticket: return "ticket";
        case Asset::Diamonds: return "diamonds";
        case Asset::Energy: return "energy";
        case Asset::Token: return "token";
    }
    throw std::logic_error("an asset without a name");
}

// Missions counts bought skill levels by the text for Skill, so changing it would drop earlier
// purchases from that count. A new Reason needs a case here, or Move throws when it records one,
// after the balance has been written.
std::string_view MovementLedger::NameOf(Reason reason) {
    switch (reason) {
        case Reason::Opening: return "opening";
        case Reason::Start: return "start";
        case Reason::Demo: return "demo";
        case Reason::Refill: return "refill";
        case Reason::Game: return "game";
        case Reason::Settlement: return "settlement";
        case Reason::Skill: return "skill";
        case Reason::Gun: return "gun";
        case Reason::Advert: return "advert";
        case Reason::Draw: return "draw";
        case Reason::Repair: return "repair";
        case Reason::Composition: return "composition";
        case Reason::Receive: return "receive";
        case Reason::Exchange: return "exchange";
        case Reason::Withdrawal: return "withdrawal";
        case Reason::Refund: return "refund";
        case Reason::Deposit: return "deposit";
        case Reason::Commission: return "commission";
        case Reason::Mission: return "mission";
        case Reason::Achievement: return "achievement";
    }
    throw std::logic_error("a reason without a name");
}

}  // namespace Torvane::DevServer
