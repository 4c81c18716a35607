/*
 * Reads one deposit address from JSON; each of its three texts is optional.
 */
#include "src/model/TokenRechargeNetAddress.h"

namespace Torvane::Model {

TokenRechargeNetAddress::TokenRechargeNetAddress(const Json& json)
    : Address(ReadText(json, "address")), ChainNet(ReadText(json, "chain_net")), Name(ReadText(json, "name")) {}

}  // namespace Torvane::Model
