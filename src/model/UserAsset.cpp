/*
 * Reads three balances, each a 32-bit integer, from one JSON object.
 */
#include "src/model/UserAsset.h"

namespace Torvane::Model {

UserAsset::UserAsset(const Json& json)
    : Ticket(ReadInt(json, "ticket")), Diamonds(ReadInt(json, "diamonds")), Energy(ReadInt(json, "energy")) {}

}  // namespace Torvane::Model
