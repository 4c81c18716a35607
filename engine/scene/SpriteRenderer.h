#pragma once

#include "engine/core/Color.h"
#include "engine/core/Picture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Vector2.h"

#include <memory>
#include <string>

namespace Torvane::Engine {

// A picture drawn at the object: what the renderer reads. The picture comes from the sprite
// library by key; until it is set the sprite draws nothing.
class SpriteRenderer : public Component {
public:
    enum class Facing {
        Camera,  // turned towards the camera, like an icon over a barrel
        Flat,    // lying in the object's own x-y plane
    };

    std::string spriteKey;
    std::shared_ptr<const Picture> picture;
    // Width and height in world units.
    Vector2 size{1, 1};
    Color tint = Color::White();
    Facing facing = Facing::Camera;
};

}  // namespace Torvane::Engine
