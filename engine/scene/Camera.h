#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Vector3.h"

#include <memory>
#include <string_view>

namespace Torvane::Engine {

// A perspective camera looking along its object's forward axis. The aspect is the screen's
// (from the Device, else the default portrait phone screen). Screen points are in pixels with y
// up from the bottom-left corner; their z is the distance in front of the camera along its
// forward axis.
class Camera : public Component {
public:
    static constexpr std::string_view kMainCameraTag = "MainCamera";
    static constexpr std::string_view kMainCameraName = "Main Camera";

    // Vertical field of view in degrees.
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;

    // The camera of the active object tagged "MainCamera", else of the one named "Main Camera",
    // in the current scene; null when there is none.
    static std::shared_ptr<Camera> Main();

    float Aspect() const;
    Vector3 ScreenToWorldPoint(float x, float y, float depth) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const { return ScreenToWorldPoint(screen.x, screen.y, screen.z); }
    // A point behind the camera gets a negative z.
    Vector3 WorldToScreenPoint(Vector3 world) const;

private:
    struct Screen {
        float width;
        float height;
    };
    static Screen ScreenSize();
    float HalfHeightAtUnitDepth() const;
};

}  // namespace Torvane::Engine
