/*
 * Reads one row of the rank, taking the inviter from the nested "user" object.
 */
#include "src/model/TeamRankItem.h"

namespace Torvane::Model {

TeamRankItem::TeamRankItem(const Json& json)
    : Diamonds(ReadInt(json, "diamonds")), Num(ReadInt(json, "num")), User(ReadRecord<UserDetail>(json, "user")) {}

}  // namespace Torvane::Model
