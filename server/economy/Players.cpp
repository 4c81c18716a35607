/*
 * Loads a player's row and guns into a PlayerState and writes changes back by two routes. Balances
 * go through Change, which books them in the ledger and updates the state; levels, the equipped
 * gun and the best result go through Save. Energy needs care, because Load shows it refilled up to
 * `now` while the store still holds the older figure until Change books the difference. Guns are
 * written directly and do not alter a state already loaded.
 */
#include "server/economy/Players.h"

#include "server/economy/EnergyMeter.h"
#include "server/store/Database.h"

#include <stdexcept>

namespace Torvane::DevServer {

// The row begins with zero balances so that the starting assets arrive as ledger movements. It
// must be inserted first, since both Load and the ledger throw for a user without a player row.
void Players::Create(std::int64_t userId, std::int64_t now) {
    const int defaultGun = _economy.DefaultGun().id;
    _database.Execute(
        "INSERT INTO players (user_id, ticket, diamonds, energy, energy_settle_at, damage_level, rate_level, "
        "equip_id, best_coin) VALUES (?1, 0, 0, 0, ?2, 1, 1, ?3, 0)",
        userId, now, defaultGun);
    // The default gun is equipped from the start, so it counts as tried.
    MarkTried(userId, defaultGun);
    PlayerState player = Load(userId, now);
    const MovementLedger::Cause cause{MovementLedger::Reason::Start, std::to_string(userId), now};
    Change(player, MovementLedger::Asset::Ticket, _economy.start.ticket, cause);
    Change(player, MovementLedger::Asset::Diamonds, _economy.start.diamonds, cause);
    Change(player, MovementLedger::Asset::Energy, _economy.start.energy, cause);
}

// Builds the state as of `now` without writing anything. Throws std::out_of_range when the user
// has no player row.
PlayerState Players::Load(std::int64_t userId, std::int64_t now) const {
    PlayerState state;
    int storedEnergy = 0;
    std::int64_t storedAt = 0;
    {
        // The enclosing block ends the life of this result before the guns are selected.
        auto rows = _database.Select(
            "SELECT ticket, diamonds, energy, energy_settle_at, damage_level, rate_level, equip_id, best_coin "
            "FROM players WHERE user_id = ?1",
            userId);
        if (!rows.Next()) {
            throw std::out_of_range("user " + std::to_string(userId) + " has no player");
        }
        state.userId = userId;
        state.ticket = rows.Int(0);
        state.diamonds = rows.Int(1);
        storedEnergy = static_cast<int>(rows.Int(2));
        storedAt = rows.Int(3);
        state.damageLevel = static_cast<int>(rows.Int(4));
        state.rateLevel = static_cast<int>(rows.Int(5));
        state.equipId = static_cast<int>(rows.Int(6));
        state.bestCoin = rows.Int(7);
    }
    const auto energy = EnergyMeter(_economy.energy).Read(storedEnergy, storedAt, now);
    state.energy = energy.points;
    // Kept beside the refilled figure so that Change can tell how much refill is not yet in the
    // ledger.
    state.storedEnergy = storedEnergy;
    state.energySettleAt = energy.settledAt;
    state.energyNextAt = energy.nextAt;

    auto rows = _database.Select(
        "SELECT equipment_id, expire_at, tried, id FROM player_guns WHERE user_id = ?1 ORDER BY equipment_id", userId);
    while (rows.Next()) {
        state.holdings.push_back({static_cast<int>(rows.Int(0)), rows.Int(1), rows.Int(2) != 0, rows.Int(3)});
    }
    const Economy::Gun* equipped = _economy.FindGun(state.equipId);
    // A gun that is unknown or whose time has run out gives way to the default one. This changes
    // only the state; the store follows at the next Save.
    if (equipped == nullptr || !state.CanUse(*equipped, now)) {
        state.equipId = _economy.DefaultGun().id;
    }
    return state;
}

// Leaves out the balances, so saving a state loaded earlier cannot overwrite a movement made
// since. Guns are not saved here either.
void Players::Save(const PlayerState& state) {
    _database.Execute(
        "UPDATE players SET damage_level = ?2, rate_level = ?3, equip_id = ?4, best_coin = ?5 WHERE user_id = ?1",
        state.userId, state.damageLevel, state.rateLevel, state.equipId, state.bestCoin);
}

// Moves one balance and puts the ledger's resulting figure into the state. A movement out of range
// throws, so the caller checks that the player can pay first.
void Players::Change(PlayerState& state, MovementLedger::Asset asset, std::int64_t amount,
                     const MovementLedger::Cause& cause) {
    using Asset = MovementLedger::Asset;
    const auto move = [&](std::int64_t moved, const MovementLedger::Cause& why) {
        return _ledger.Move({.userId = state.userId, .asset = asset, .symbol = {}, .amount = moved, .cause = why});
    };
    switch (asset) {
        case Asset::Ticket: state.ticket = move(amount, cause); break;
        case Asset::Diamonds: state.diamonds = move(amount, cause); break;
        case Asset::Energy:
            // The stored points plus the refill since are what the reading showed.
            move(state.energy - state.storedEnergy, {MovementLedger::Reason::Refill, cause.id, cause.at});
            // With 3 points stored and 7 read, spending 2 first books a refill of +4 and then -2,
            // leaving 5. Without the refill the movement would start from 3.
            state.energy = static_cast<int>(move(amount, cause));
            // Marks the refill as booked, so a second energy change on the same state does not add
            // it again.
            state.storedEnergy = state.energy;
            // The settle time must be stored along with the points; with the old time left in
            // place, the next Load would count the same refill twice.
            _database.Execute("UPDATE players SET energy_settle_at = ?2 WHERE user_id = ?1", state.userId,
                              state.energySettleAt);
            break;
        case Asset::Token: throw std::logic_error("a token amount is not a balance of the player record");
    }
}

// Sets the end of the holding outright and adds nothing to it, so an extension has to be worked
// out beforehand, as HeldUntilAfter does. A gun held before keeps its tried mark.
void Players::Hold(std::int64_t userId, int equipmentId, std::int64_t expireAt) {
    _database.Execute(
        "INSERT INTO player_guns (user_id, equipment_id, expire_at, tried) VALUES (?1, ?2, ?3, 0) "
        "ON CONFLICT (user_id, equipment_id) DO UPDATE SET expire_at = excluded.expire_at",
        userId, equipmentId, expireAt);
}

// On an existing row only the mark changes and the holding time stays. A new row gets an end of 0,
// which gives no right to use a bought gun.
void Players::MarkTried(std::int64_t userId, int equipmentId) {
    _database.Execute(
        "INSERT INTO player_guns (user_id, equipment_id, expire_at, tried) VALUES (?1, ?2, 0, 1) "
        "ON CONFLICT (user_id, equipment_id) DO UPDATE SET tried = 1",
        userId, equipmentId);
}

bool Players::HasUntriedGun(const PlayerState& state, std::int64_t now) const {
    // A free gun is at hand from the start: no news. A gun the player came to hold is, until it
    // is equipped or its time runs out.
    for (const auto& gun : _economy.guns) {
        const auto* holding = state.HoldingOf(gun.id);
        // CanUse is true for free guns as well, so they are ruled out separately.
        if (!gun.IsFree() && state.CanUse(gun, now) && holding != nullptr && !holding->tried) {
            return true;
        }
    }
    return false;
}

}  // namespace Torvane::DevServer
