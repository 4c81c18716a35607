/*
 * Reads two pairs of integers, each a skill's level and the fee for its next one.
 */
#include "src/model/PlayerSkill.h"

namespace Torvane::Model {

PlayerSkill::PlayerSkill(const Json& json)
    : Damage(ReadInt(json, "damage")),
      DamageNextFee(ReadInt(json, "damage_next_fee")),
      Rate(ReadInt(json, "rate")),
      RateNextFee(ReadInt(json, "rate_next_fee")) {}

}  // namespace Torvane::Model
