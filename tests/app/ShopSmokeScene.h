#pragma once

#include "engine/scene/SceneManager.h"

namespace Torvane::App::Driver {

// "ShopScreen": the home scene with the gun shop open over it, on a web client that answers the
// shop's loads with a player of 1250 diamonds and six guns in every state a card can show.
void PrepareShopScene(Engine::SceneManager& scenes);

}  // namespace Torvane::App::Driver
