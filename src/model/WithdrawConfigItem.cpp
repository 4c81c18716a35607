/*
 * Reads one withdrawal option from JSON. The daily limit, today's count and Disable are only
 * stored: nothing here compares them or rules the option out.
 */
#include "src/model/WithdrawConfigItem.h"

namespace Torvane::Model {

WithdrawConfigItem::WithdrawConfigItem(const Json& json)
    : Balance(ReadFloat(json, "balance")),
      DayTimes(ReadInt(json, "day_times")),
      Diamond(ReadInt(json, "diamond")),
      Disable(ReadInt(json, "disable")),
      ID(ReadInt(json, "id")),
      Symbol(ReadText(json, "symbol")),
      TodayTimes(ReadInt(json, "today_times")),
      TokenSymbol(ReadText(json, "token_symbol")) {}

}  // namespace Torvane::Model
