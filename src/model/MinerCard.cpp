/*
 * Builds a card from its JSON record, stopping at the first member that fails.
 */
#include "src/model/MinerCard.h"

namespace Torvane::Model {

// `image` may be null but not missing; the integers may be neither.
MinerCard::MinerCard(const Json& json)
    : CardID(ReadInt(json, "card_id")),
      Durability(ReadInt(json, "durability")),
      Harvest(ReadInt(json, "harvest")),
      ID(ReadInt(json, "id")),
      Image(ReadText(json, "image")),
      Level(ReadInt(json, "level")),
      NextSettleAt(ReadInt(json, "next_settle_at")),
      Quality(ReadInt(json, "quality")),
      Slot(ReadInt(json, "slot")) {}

}  // namespace Torvane::Model
