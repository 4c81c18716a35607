#pragma once

#include "server/endpoints/GameServices.h"
#include "server/http/Router.h"

namespace Torvane::DevServer {

// The gun shop: "/api/v1/game/equipment_shop" (every gun with the player's state for it),
// "/api/v1/game/buy_equipment" (holds a gun for diamonds, longer with each purchase) and
// "/api/v1/game/equipment_equip" (puts a free or held gun in use).
void AddEquipmentEndpoints(Router& router, GameServices& services);

}  // namespace Torvane::DevServer
