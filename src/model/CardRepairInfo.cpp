/*
 * Reads a repair offer from JSON, with the card parsed as a nested record.
 */
#include "src/model/CardRepairInfo.h"

namespace Torvane::Model {

CardRepairInfo::CardRepairInfo(const Json& json)
    : Card(ReadRecord<MinerCard>(json, "card")),
      MaxDurability(ReadInt(json, "max_durability")),
      TicketCost(ReadInt(json, "ticket_cost")) {}

}  // namespace Torvane::Model
