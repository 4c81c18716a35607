/*
 * Fills the miner's figures from JSON; none has a default, so a missing one throws.
 */
#include "src/model/MinerData.h"

namespace Torvane::Model {

MinerData::MinerData(const Json& json)
    : Capacity(ReadInt(json, "capacity")),
      Diamonds(ReadInt(json, "diamonds")),
      Income(ReadInt(json, "income")),
      Slots(ReadInt(json, "slots")),
      Ticket(ReadInt(json, "ticket")) {}

}  // namespace Torvane::Model
