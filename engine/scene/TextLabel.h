#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

#include <string>

namespace Torvane::Engine {

// Text in the world at the object, facing the camera, like a barrel's health: what the renderer
// reads.
class TextLabel : public Component {
public:
    std::string text;
    // Height of a line in world units.
    float size = 1;
    Color color = Color::White();
};

}  // namespace Torvane::Engine
