/*
 * Reads one withdrawal row from JSON. The amount stays text, which spares it float rounding, and
 * the status stays an integer, not checked against TokenWithdrawStatus.
 */
#include "src/model/TokenWithdrawLog.h"

namespace Torvane::Model {

TokenWithdrawLog::TokenWithdrawLog(const Json& json)
    : ID(ReadInt(json, "id")),
      Symbol(ReadText(json, "symbol")),
      Address(ReadText(json, "address")),
      Amount(ReadText(json, "amount")),
      TxHash(ReadText(json, "tx_hash")),
      Status(ReadInt(json, "status")),
      Reason(ReadText(json, "reason")),
      CreateAt(ReadLong(json, "create_at")) {}

}  // namespace Torvane::Model
