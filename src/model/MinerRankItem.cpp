/*
 * Builds a rank row; errors inside the nested record are named under "user".
 */
#include "src/model/MinerRankItem.h"

namespace Torvane::Model {

MinerRankItem::MinerRankItem(const Json& json)
    : Diamonds(ReadInt(json, "diamonds")), Rank(ReadInt(json, "rank")), User(ReadRecord<UserDetail>(json, "user")) {}

}  // namespace Torvane::Model
