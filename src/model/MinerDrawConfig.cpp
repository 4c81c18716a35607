/*
 * Reads an offer's three required integers, leaving a negative price negative.
 */
#include "src/model/MinerDrawConfig.h"

namespace Torvane::Model {

MinerDrawConfig::MinerDrawConfig(const Json& json)
    : CardCount(ReadInt(json, "card_count")), Index(ReadInt(json, "index")), Ticket(ReadInt(json, "ticket")) {}

}  // namespace Torvane::Model
