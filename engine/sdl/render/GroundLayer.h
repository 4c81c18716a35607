#pragma once

#include "engine/core/Picture.h"
#include "engine/scene/Vector3.h"
#include "engine/sdl/render/Painter.h"
#include "engine/sdl/render/PerspectiveView.h"
#include "engine/sdl/render/TextureCache.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Torvane::Engine::Sdl {

// The sky and the pictures lying flat on the ground (the lane), the bottom of every game frame
// and most of its pixels. They stay put while the camera does, so once two frames in a row of the
// loop have drawn the same ground it is kept and the frames after copy it instead of drawing it
// again. Pictures drawn far apart (a headless run's screenshots) keep nothing.
class GroundLayer {
public:
    // One flat picture, as PlanePainter draws it (camera space).
    struct Plane {
        std::shared_ptr<const Picture> picture;
        Vector3 corner;
        Vector3 across;
        Vector3 down;
        Pixel tint = 0;

        friend bool operator==(const Plane&, const Plane&) = default;
    };

    // Fills the painter's frame with `sky` and draws `planes` over it, far ones first, in the
    // loop's frame `loopFrame`.
    void Paint(Painter& painter, TextureCache& textures, const PerspectiveView& view, Pixel sky,
               std::vector<Plane> planes, std::int64_t loopFrame);
    // Forgets the kept ground and its memory (a scene without one).
    void Clear();

private:
    // Everything the ground's pixels depend on.
    struct Look {
        int width = 0;
        int height = 0;
        PixelRect clip;
        PerspectiveView view;
        Pixel sky = 0;
        std::vector<Plane> planes;

        friend bool operator==(const Look&, const Look&) = default;
    };

    std::optional<Look> _last;
    std::int64_t _lastLoopFrame = 0;
    // The last frame's ground, once it was drawn alike twice.
    bool _kept = false;
    std::vector<Pixel> _pixels;
};

}  // namespace Torvane::Engine::Sdl
