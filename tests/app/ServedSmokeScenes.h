#pragma once

#include "engine/scene/SceneManager.h"

namespace Torvane::App::Driver {

// The smoke scenes of screens that draw what the game server sent: the home scene with the screen
// open over it, on a web client that answers with a player of 1250 diamonds, six guns in every
// state a shop card can show and achievements in every state a task row can show.
// "ShopScreen": the gun shop.
void PrepareShopScene(Engine::SceneManager& scenes);
// "TaskScreen": the lifetime achievements.
void PrepareTaskScene(Engine::SceneManager& scenes);

}  // namespace Torvane::App::Driver
