#pragma once

#include "server/economy/Economy.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Torvane::DevServer {

// A player's side of the economy at one moment: balances, energy as read at that moment, skill
// levels, the gun in use and the guns held or used.
struct PlayerState {
    struct Holding {
        int equipmentId = 0;
        std::int64_t expireAt = 0;  // 0 for a free gun
        bool tried = false;         // equipped at least once
        std::int64_t hookId = 0;    // the holding's own id
    };

    std::int64_t userId = 0;
    std::int64_t ticket = 0;
    std::int64_t diamonds = 0;
    int energy = 0;
    int storedEnergy = 0;  // as the store holds it, before the refill since then
    std::int64_t energySettleAt = 0;
    std::int64_t energyNextAt = 0;  // 0 when full
    int damageLevel = 1;
    int rateLevel = 1;
    int equipId = 1;
    std::int64_t bestCoin = 0;
    std::vector<Holding> holdings;

    // Nothing for a gun never held nor used.
    const Holding* HoldingOf(int equipmentId) const {
        for (const auto& holding : holdings) {
            if (holding.equipmentId == equipmentId) {
                return &holding;
            }
        }
        return nullptr;
    }
    // When holding the gun `seconds` more ends: counted from `now`, or from the end of the time
    // still held.
    std::int64_t HeldUntilAfter(int equipmentId, std::int64_t seconds, std::int64_t now) const {
        const Holding* holding = HoldingOf(equipmentId);
        return std::max(now, holding == nullptr ? 0 : holding->expireAt) + seconds;
    }
    // A free gun always, a bought one until its holding time runs out.
    bool CanUse(const Economy::Gun& gun, std::int64_t now) const {
        const Holding* holding = HoldingOf(gun.id);
        return gun.IsFree() || (holding != nullptr && holding->expireAt > now);
    }
};

}  // namespace Torvane::DevServer
