/*
 * Draws the ground, or copies it back from kept pixels. Paint gathers its inputs into a Look and
 * compares that with the last one. A new look is drawn, a repeat in the next loop frame is drawn
 * and kept, and further repeats are copied.
 */
#include "engine/sdl/render/GroundLayer.h"

#include "engine/sdl/render/PlanePainter.h"

#include <algorithm>

namespace Torvane::Engine::Sdl {

void GroundLayer::Paint(Painter& painter, TextureCache& textures, const PerspectiveView& view, Pixel sky,
                        std::vector<Plane> planes, std::int64_t loopFrame) {
    Frame& frame = painter.Target();
    Look look{frame.Width(), frame.Height(), painter.Clip(), view, sky, std::move(planes)};
    const bool same = _last == look;
    const std::size_t pixelCount = static_cast<std::size_t>(frame.Width()) * frame.Height();
    if (same && _kept) {
        for (const Plane& plane : look.planes) {
            textures.Of(plane.picture);  // asked for all the same, so that the cache keeps them
        }
        std::copy_n(_pixels.data(), pixelCount, frame.Row(0));
        return;
    }
    frame.Fill(sky);
    for (const Plane& plane : look.planes) {
        if (const Texture* texture = textures.Of(plane.picture)) {
            PlanePainter::Draw(painter, view, plane.corner, plane.across, plane.down, *texture, plane.tint);
        }
    }
    // Alike looks in loop frames 7 and 8 are kept; in 7 and 20 they are not.
    _kept = same && loopFrame - _lastLoopFrame <= 1;
    if (_kept) {
        // Copying from Row(0) in one go relies on the frame's rows lying end to end.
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
