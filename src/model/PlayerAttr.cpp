/*
 * Fills the four attributes from the same names in lower case in one JSON object.
 */
#include "src/model/PlayerAttr.h"

namespace Torvane::Model {

PlayerAttr::PlayerAttr(const Json& json)
    : Chest(ReadInt(json, "chest")),
      Damage(ReadInt(json, "damage")),
      Rate(ReadInt(json, "rate")),
      Token(ReadInt(json, "token")) {}

}  // namespace Torvane::Model
