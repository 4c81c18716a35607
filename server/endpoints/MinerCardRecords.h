#pragma once

#include "server/EndpointRequest.h"
#include "server/endpoints/GameServices.h"

#include <nlohmann/json.hpp>

#include <cstdint>

// Miner cards as the miner endpoints read them from a request and answer with them.
namespace Torvane::DevServer::MinerCardRecords {

constexpr std::int64_t kMaxCardId = 2'147'483'647;

// The client's card record: its kind, durability and harvest, instance id, picture link, level,
// next settlement (0 when worn out or not mounted), quality and slot (0 when not mounted).
nlohmann::ordered_json Card(const Miners::CardNow& card, const PictureLinks& pictures);

// The record of the card `cardId` as it stands at `now`.
nlohmann::ordered_json CardAt(const GameServices& services, std::int64_t cardId, std::int64_t now);

// The card of the request's "card_id", which must be the player's own; NotFound otherwise.
Miners::Card OwnCard(const GameServices& services, const EndpointRequest& request, std::int64_t userId);
// The card of `cardId`, which must be the player's own; NotFound otherwise.
Miners::Card OwnCard(const GameServices& services, std::int64_t cardId, std::int64_t userId);

// Takes `cost` tickets from the player through the ledger; refused when they do not cover it
// (the request's transaction then keeps nothing of what it did before).
void PayTickets(GameServices& services, PlayerState& player, std::int64_t cost, const MovementLedger::Cause& cause);

}  // namespace Torvane::DevServer::MinerCardRecords
