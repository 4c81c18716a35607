#pragma once

#include "server/economy/Economy.h"
#include "server/economy/PlayerState.h"

#include <nlohmann/json.hpp>

#include <cstdint>

// The player's records as the client reads them ("asset", "attr", "equip", "skill" of the
// player info), for every endpoint that answers with them.
namespace Torvane::DevServer::PlayerRecords {

nlohmann::ordered_json Asset(const PlayerState& player, const Economy& economy);
nlohmann::ordered_json Attr(const PlayerState& player, const Economy& economy);
// The gun in use and the guns the player may use at `now`.
nlohmann::ordered_json Equip(const PlayerState& player, const Economy& economy, std::int64_t now);
nlohmann::ordered_json Skill(const PlayerState& player, const Economy& economy);

}  // namespace Torvane::DevServer::PlayerRecords
