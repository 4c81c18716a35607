/*
 * Builds the balance record from one JSON object, a 32-bit integer per snake_case key, so both
 * energy times are held in 32 bits too.
 */
#include "src/model/PlayerAsset.h"

namespace Torvane::Model {

PlayerAsset::PlayerAsset(const Json& json)
    : Ticket(ReadInt(json, "ticket")),
      Diamonds(ReadInt(json, "diamonds")),
      Energy(ReadInt(json, "energy")),
      EnergySettleAt(ReadInt(json, "energy_settle_at")),
      EnergyNextAt(ReadInt(json, "energy_next_at")),
      EnergyMax(ReadInt(json, "energy_max")),
      FishHighestScore(ReadInt(json, "fish_highest_score")) {}

}  // namespace Torvane::Model
