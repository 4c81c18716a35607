/*
 * Reads one network of a token from its JSON object. Texts are optional, fee and limit are floats,
 * and the two switches stay integers, to be tested against zero.
 */
#include "src/model/SymbolChainNet.h"

namespace Torvane::Model {

SymbolChainNet::SymbolChainNet(const Json& json)
    : Symbol(ReadText(json, "symbol")),
      ChainNet(ReadText(json, "chain_net")),
      SubSymbol(ReadText(json, "sub_symbol")),
      Name(ReadText(json, "name")),
      Fee(ReadFloat(json, "fee")),
      RechargeLimit(ReadFloat(json, "recharge_limit")),
      Block(ReadText(json, "block")),
      CanRecharge(ReadInt(json, "can_recharge")),
      CanWithdraw(ReadInt(json, "can_withdraw")) {}

}  // namespace Torvane::Model
