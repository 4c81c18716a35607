#include "engine/sdl/render/GroundLayer.h"

#include "engine/sdl/render/PlanePainter.h"

#include <algorithm>

namespace Torvane::Engine::Sdl {

void GroundLayer::Paint(Painter& painter, TextureCache& textures, const PerspectiveView& view, Pixel sky,
                        std::vector<Plane> planes, std::int64_t loopFrame) {
    Frame& frame = painter.Target();
    Look look{frame.Width(), frame.Height(), painter.Clip(), view, sky, std::move(planes)};
    const bool same = _last == look;
    std::vector<const Texture*> planeTextures;
    planeTextures.reserve(look.planes.size());
    for (const Plane& plane : look.planes) {
        // Asked for even when the kept pixels are copied, so that the cache keeps them.
        planeTextures.push_back(textures.Of(plane.picture));
    }
    const std::size_t pixelCount = static_cast<std::size_t>(frame.Width()) * frame.Height();
    if (same && _kept) {
        std::copy_n(_pixels.data(), pixelCount, frame.Row(0));
        return;
    }
    frame.Fill(sky);
    for (std::size_t i = 0; i < look.planes.size(); ++i) {
        const Plane& plane = look.planes[i];
        if (planeTextures[i] != nullptr) {
            PlanePainter::Draw(painter, view, plane.corner, plane.across, plane.down, *planeTextures[i], plane.tint);
        }
    }
    _kept = same && loopFrame - _lastLoopFrame <= 1;
    if (_kept) {
        _pixels.assign(frame.Row(0), frame.Row(0) + pixelCount);
    }
    _last = std::move(look);
    _lastLoopFrame = loopFrame;
}

void GroundLayer::Clear() {
    _last.reset();
    _kept = false;
    _pixels = {};
}

}  // namespace Torvane::Engine::Sdl
