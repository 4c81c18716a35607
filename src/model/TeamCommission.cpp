/*
 * Reads one commission record from JSON, with the friend's details built from the nested "user"
 * object. Ids, tickets and the creation time are 64-bit, while energy, diamonds and the state
 * flags are 32-bit.
 */
#include "src/model/TeamCommission.h"

namespace Torvane::Model {

TeamCommission::TeamCommission(const Json& json)
    : ID(ReadLong(json, "id")),
      UserID(ReadLong(json, "user_id")),
      FriendID(ReadLong(json, "friend_id")),
      Ticket(ReadLong(json, "ticket")),
      Energy(ReadInt(json, "energy")),
      Diamonds(ReadInt(json, "diamonds")),
      Received(ReadInt(json, "received")),
      Invalid(ReadInt(json, "invalid")),
      Remarks(ReadText(json, "remarks")),
      RewardType(ReadInt(json, "reward_type")),
      CreateAt(ReadLong(json, "create_at")),
      User(ReadRecord<UserDetail>(json, "user")) {}

}  // namespace Torvane::Model
