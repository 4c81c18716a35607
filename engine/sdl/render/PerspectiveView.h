#pragma once

#include "engine/scene/Camera.h"
#include "engine/scene/Quaternion.h"
#include "engine/scene/Vector3.h"
#include "engine/sdl/render/Affine.h"

namespace Torvane::Engine::Sdl {

// What a perspective camera sees, mapped onto a frame: world points to camera space (x right,
// y up, z the depth in front) and on to frame pixels, the same projection as Camera's screen
// points, and back from a frame pixel to the ray through it.
class PerspectiveView {
public:
    // `screenToFrame` scales and moves screen pixels (y down) onto the frame.
    PerspectiveView(const Camera& camera, float screenWidth, float screenHeight, const Affine& screenToFrame);

    Vector3 ToCamera(Vector3 world) const { return _inverseRotation * (world - _position); }
    Vector3 DirectionToCamera(Vector3 world) const { return _inverseRotation * world; }
    // A camera-space point in front of the camera (z > 0) on the frame.
    UI::Point ToFrame(Vector3 point) const {
        return {_originX + point.x / point.z * _focalX, _originY - point.y / point.z * _focalY};
    }
    // Frame pixels per world unit at `depth`, across and down.
    float PixelsPerUnitX(float depth) const { return _focalX / depth; }
    float PixelsPerUnitY(float depth) const { return _focalY / depth; }
    // The camera-space direction through frame point (x, y), scaled to a depth of 1.
    Vector3 RayThrough(float x, float y) const { return {(x - _originX) / _focalX, (_originY - y) / _focalY, 1}; }
    float NearClip() const { return _near; }
    float FarClip() const { return _far; }

    friend bool operator==(const PerspectiveView&, const PerspectiveView&) = default;

private:
    Vector3 _position;
    Quaternion _inverseRotation;
    // The frame point straight ahead, and frame pixels per unit at depth 1.
    float _originX;
    float _originY;
    float _focalX;
    float _focalY;
    float _near;
    float _far;
};

}  // namespace Torvane::Engine::Sdl
