/*
 * Credits an amount to one of the player's balances once it is known to fit under the ledger's
 * limit. The asset picks both the balance to check and the name used in the refusal. A token has
 * no balance here, so crediting one throws a logic_error before anything is changed.
 */
#include "server/endpoints/PlayerCredit.h"

#include "server/economy/PlayerState.h"
#include "server/http/EndpointError.h"

#include <stdexcept>
#include <string>

namespace Torvane::DevServer {
namespace {

std::int64_t PlayerBalance(const PlayerState& player, MovementLedger::Asset asset) {
    switch (asset) {
        case MovementLedger::Asset::Ticket: return player.ticket;
        case MovementLedger::Asset::Diamonds: return player.diamonds;
        case MovementLedger::Asset::Energy: return player.energy;
        case MovementLedger::Asset::Token: break;
    }
    throw std::logic_error("a token amount is not a balance of the player record");
}

// As the player knows the balance: the ledger's tickets are the game's coins.
std::string_view PlayerNameOf(MovementLedger::Asset asset) {
    switch (asset) {
        case MovementLedger::Asset::Ticket: return "coin";
        case MovementLedger::Asset::Diamonds: return "diamond";
        case MovementLedger::Asset::Energy: return "energy";
        case MovementLedger::Asset::Token: break;
    }
    // CreditPlayer does not get here with a token, because PlayerBalance has thrown by then.
    return "token";
}

}  // namespace

void CreditPlayer(GameServices& services, PlayerState& player, MovementLedger::Asset asset, std::int64_t amount,
                  const MovementLedger::Cause& cause) {
    // Comparing with the room left avoids a sum that could overflow. With a limit of 1000 and a
    // balance of 990, 10 is accepted and 11 refused.
    if (amount > MovementLedger::kMaxBalance - PlayerBalance(player, asset)) {
        throw EndpointError(ErrorCode::Refused, "The " + std::string(PlayerNameOf(asset)) + " balance is full");
    }
    services.players.Change(player, asset, amount, cause);
}

}  // namespace Torvane::DevServer
