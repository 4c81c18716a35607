#pragma once

#include "engine/scene/Vector3.h"
#include "engine/sdl/render/Painter.h"
#include "engine/sdl/render/PerspectiveView.h"
#include "engine/sdl/render/Texture.h"

namespace Torvane::Engine::Sdl {

// Draws a picture lying in a plane of the world (the lane's ground) in true perspective: each
// pixel's ray meets the plane, exactly at every sixteenth pixel and in a straight line between, and
// reads the picture at the mipmap level its distance calls for. Parts behind the near plane are
// left out.
class PlanePainter {
public:
    static constexpr int kBlock = 16;

    // The picture's top-left corner at `corner` and its edges along `across` (the top edge) and
    // `down` (the left edge), all in camera space; `tint` premultiplied.
    static void Draw(Painter& painter, const PerspectiveView& view, Vector3 corner, Vector3 across, Vector3 down,
                     const Texture& texture, Pixel tint);
};

}  // namespace Torvane::Engine::Sdl
