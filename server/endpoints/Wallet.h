#pragma once

#include "server/endpoints/GameServices.h"
#include "server/http/Router.h"

namespace Torvane::DevServer {

// "/api/v1/wallet/...": the token balances with their networks, the exchange of coins into
// tokens, the withdrawal addresses, the withdrawal options, withdrawing, the withdrawal log and
// the deposit addresses (docs/devserver.md).
void AddWalletEndpoints(Router& router, GameServices& services);

}  // namespace Torvane::DevServer
