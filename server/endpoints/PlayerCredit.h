#pragma once

#include "server/economy/MovementLedger.h"
#include "server/endpoints/GameServices.h"

#include <cstdint>

namespace Torvane::DevServer {

struct PlayerState;

// Adds `amount` of the player's coins (Asset::Ticket), diamonds or energy through the ledger, or
// refuses the request with Refused and "The diamond balance is full" (coin, energy) when the
// balance cannot take it: the request's transaction then rolls back whatever it changed before.
void CreditPlayer(GameServices& services, PlayerState& player, MovementLedger::Asset asset, std::int64_t amount,
                  const MovementLedger::Cause& cause);

}  // namespace Torvane::DevServer
