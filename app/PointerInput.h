#pragma once

#include "engine/ui/Geometry.h"

namespace Torvane::App {

// One pointer (the mouse, a finger, the driver) as the game sees it: the current scene's UI panel
// gets it as pointer events and the scene's input as finger 0, the way a phone engine hands a
// touch to both. Positions in screen pixels, y down from the top-left corner.
class PointerInput {
public:
    static void Down(Engine::UI::Point screen);
    static void Move(Engine::UI::Point screen);
    static void Up(Engine::UI::Point screen);
};

}  // namespace Torvane::App
