#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Torvane::DevServer {

class Database;

// The one way a balance changes: each movement updates the balance and writes its row of the
// movement ledger in the same statement pair, inside the caller's transaction, so every balance
// always equals the sum of its movements. Balances are a player's tickets (the coins), diamonds
// and stored energy, and each token amount in billionths.
class MovementLedger {
public:
    enum class Asset { Ticket, Diamonds, Energy, Token };

    // Why a balance moved; the text is what the ledger keeps.
    enum class Reason {
        Opening,      // what a store made before the ledger held
        Start,        // a new player's assets
        Demo,         // a demo player's assets
        Refill,       // the energy refilled since it was last stored
        Game,         // the energy a game costs
        Settlement,   // what a game paid
        Skill,        // a skill level bought
        Gun,          // a gun bought
        Advert,       // a video's reward
        Draw,         // a luck box bought
        Repair,       // a card repaired
        Composition,  // the fee of a card synthesis
        Receive,      // the miner's income received
        Exchange,     // coins exchanged into a token
        Withdrawal,   // a token amount and its diamond price sent out
        Refund,       // a failed withdrawal paid back
        Deposit,      // tickets bought with a deposit
        Commission,   // a team commission claimed
        Mission,      // a box of the daily missions' star track opened
        Achievement,  // a lifetime achievement's reward claimed
    };

    struct Cause {
        Reason reason = Reason::Opening;
        std::string id;       // of what caused it: a game log, an impression, a card...
        std::int64_t at = 0;  // Unix seconds on the server's clock
    };

    struct Movement {
        std::int64_t userId = 0;
        Asset asset = Asset::Ticket;
        std::string_view symbol;  // the token's, for Asset::Token
        std::int64_t amount = 0;  // signed
        Cause cause;
    };

    // The largest balance the client can read (a 32-bit integer); token amounts are not bounded.
    static constexpr std::int64_t kMaxBalance = 2'147'483'647;

    explicit MovementLedger(Database& database) : _database(database) {}

    // Applies the movement and records it; the balance after it. A movement of 0 writes nothing. A movement that would
    // take a balance below 0 or above kMaxBalance is a fault of the caller, which checks first: it throws
    // std::logic_error and changes nothing.
    std::int64_t Move(const Movement& movement);

    static std::string_view NameOf(Asset asset);
    static std::string_view NameOf(Reason reason);

private:
    Database& _database;
};

}  // namespace Torvane::DevServer
