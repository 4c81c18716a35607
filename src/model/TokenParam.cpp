/*
 * Reads one entry of the token table and refuses an entry whose symbol is null.
 */
#include "src/model/TokenParam.h"

namespace Torvane::Model {
namespace {

std::string ReadSymbol(const Json& json) {
    auto symbol = ReadText(json, "symbol");
    // Symbol is a plain string here, not an optional one as in TokenInfo, so a null has to fail
    // instead of being stored.
    if (!symbol) {
        throw FormatError("symbol", "a token symbol", "null");
    }
    return std::move(*symbol);
}

}  // namespace

TokenParam::TokenParam(const Json& json)
    : Symbol(ReadSymbol(json)),
      Balance(ReadFloat(json, "balance")),
      BalanceIncr(ReadFloat(json, "balanceIncr")),
      Weight(ReadInt(json, "weight")) {}

}  // namespace Torvane::Model
