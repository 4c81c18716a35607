#pragma once

#include "server/economy/Economy.h"
#include "server/economy/MovementLedger.h"
#include "server/economy/PlayerState.h"

#include <cstdint>

namespace Torvane::DevServer {

class Database;

// The players' economy in the store. Used inside a transaction.
class Players {
public:
    Players(Database& database, const Economy& economy, MovementLedger& ledger)
        : _database(database), _economy(economy), _ledger(ledger) {}

    // A new player with the starting assets, level 1 skills and the default gun.
    void Create(std::int64_t userId, std::int64_t now);
    // The player as at `now`: energy refilled, and the default gun in use in place of one whose
    // holding time has run out. Throws std::out_of_range for a user without a player.
    PlayerState Load(std::int64_t userId, std::int64_t now) const;
    // Writes levels, the gun in use and the best game. Balances change only through Change, and
    // holdings through their own calls.
    void Save(const PlayerState& state);
    // Moves `amount` of one of the player's balances through the ledger and keeps `state` in
    // step. A change of energy first books the refill since it was stored, and stores it as read.
    void Change(PlayerState& state, MovementLedger::Asset asset, std::int64_t amount,
                const MovementLedger::Cause& cause);

    // Holds a gun until `expireAt`.
    void Hold(std::int64_t userId, int equipmentId, std::int64_t expireAt);
    void MarkTried(std::int64_t userId, int equipmentId);

    // Whether the player holds a gun (bought, not free) never equipped yet: what the shop's notice
    // tells.
    bool HasUntriedGun(const PlayerState& state, std::int64_t now) const;

private:
    Database& _database;
    const Economy& _economy;
    MovementLedger& _ledger;
};

}  // namespace Torvane::DevServer
