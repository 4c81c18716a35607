/*
 * Reads one exchange offer from JSON; the rate may be fractional, while scale and step are
 * integers.
 */
#include "src/model/TokenExchangeInfo.h"

namespace Torvane::Model {

TokenExchangeInfo::TokenExchangeInfo(const Json& json)
    : ExchangeRate(ReadFloat(json, "exchange_rate")),
      Scale(ReadInt(json, "scale")),
      Step(ReadInt(json, "step")),
      Symbol(ReadText(json, "symbol")) {}

}  // namespace Torvane::Model
