/*
 * Reads one wallet token from JSON and builds a SymbolChainNet for each entry of "networks".
 * Amounts are floats, so they carry only about seven significant digits.
 */
#include "src/model/TokenInfo.h"

namespace Torvane::Model {

TokenInfo::TokenInfo(const Json& json)
    : Symbol(ReadText(json, "symbol")),
      Balance(ReadFloat(json, "balance")),
      WithdrawLimit(ReadFloat(json, "withdraw_limit")),
      WithdrawSymbol(ReadText(json, "withdraw_symbol")),
      Scale(ReadInt(json, "scale")),
      Network(ReadText(json, "network")),
      TicketExchangePrice(ReadFloat(json, "ticket_exchange_price")),
      PledgeTicketEarning(ReadFloat(json, "pledge_ticket_earning")),
      Networks(ReadRecordsOrEmpty<SymbolChainNet>(json, "networks")) {}

}  // namespace Torvane::Model
