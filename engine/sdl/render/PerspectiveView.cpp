/*
 * Boils a camera and a screen-to-frame mapping down to the numbers the inline projections need,
 * copied once, so a view does not follow a camera that moves later.
 */
#include "engine/sdl/render/PerspectiveView.h"

#include "engine/scene/GameObject.h"

#include <cmath>
#include <numbers>

namespace Torvane::Engine::Sdl {

PerspectiveView::PerspectiveView(const Camera& camera, float screenWidth, float screenHeight,
                                 const Affine& screenToFrame)
    : _position(camera.GetTransform().Position()),
      _inverseRotation(camera.GetTransform().Rotation().Inverse()),
      _near(camera.nearClipPlane),
      _far(camera.farClipPlane) {
    // As Camera: the vertical field of view spans the screen's height, pixels are square.
    const float focal = screenHeight / 2 / std::tan(camera.fieldOfView * std::numbers::pi_v<float> / 360.0f);
    const UI::Point centre = screenToFrame.Apply({screenWidth / 2, screenHeight / 2});
    _originX = centre.x;
    _originY = centre.y;
    // Only the scale terms are read, so `screenToFrame` must not turn or skew; 60° over 1080
    // pixels gives a focal of about 935, halved at scale 0.5.
    _focalX = focal * screenToFrame.a;
    _focalY = focal * screenToFrame.d;
}

}  // namespace Torvane::Engine::Sdl
