/*
 * Finds the scene's main camera and converts points between screen pixels and the world. Both
 * conversions go through camera space, where the visible half height grows in proportion to depth
 * and the half width is that times the aspect. The screen size is read anew on each call, so a
 * changed screen takes effect at once.
 */
#include "engine/scene/Camera.h"

#include "engine/core/Device.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

#include <cmath>
#include <numbers>

namespace Torvane::Engine {

std::shared_ptr<Camera> Camera::Main() {
    Scene& scene = SceneManager::Current().CurrentScene();
    // A tagged object without a camera is passed over, and the search by name runs only when no
    // tagged one has any.
    for (const auto& tagged : scene.FindObjectsWithTag(kMainCameraTag)) {
        if (auto camera = tagged->GetComponent<Camera>()) {
            return camera;
        }
    }
    const auto named = scene.Find(kMainCameraName);
    return named ? named->GetComponent<Camera>() : nullptr;
}

Camera::Screen Camera::ScreenSize() {
    if (Device::Exists()) {
        const Device& device = Device::Current();
        return {static_cast<float>(device.ScreenWidth()), static_cast<float>(device.ScreenHeight())};
    }
    return {static_cast<float>(Device::kDefaultScreenWidth), static_cast<float>(Device::kDefaultScreenHeight)};
}

float Camera::Aspect() const {
    const Screen screen = ScreenSize();
    return screen.height > 0 ? screen.width / screen.height : 1.0f;
}

// Dividing by 360 halves the angle and turns degrees into radians: 60 degrees gives tan(30°),
// about 0.577.
float Camera::HalfHeightAtUnitDepth() const { return std::tan(fieldOfView * std::numbers::pi_v<float> / 360.0f); }

Vector3 Camera::ScreenToWorldPoint(float x, float y, float depth) const {
    const Screen screen = ScreenSize();
    const float halfHeight = depth * HalfHeightAtUnitDepth();
    const float halfWidth = halfHeight * Aspect();
    // Pixels map to -1..1 across the screen: x = 750 on a width of 1000 gives 0.5, half way from
    // the centre to the right edge.
    const Vector3 local{(2 * x / screen.width - 1) * halfWidth, (2 * y / screen.height - 1) * halfHeight, depth};
    const Transform& transform = GetTransform();
    return transform.Position() + transform.Rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Screen screen = ScreenSize();
    const Transform& transform = GetTransform();
    const Vector3 local = transform.Rotation().Inverse() * (world - transform.Position());
    // In the camera's own plane the half extents are zero, so the divisions below would fail.
    if (local.z == 0) {
        return {screen.width / 2, screen.height / 2, 0};
    }
    const float halfHeight = local.z * HalfHeightAtUnitDepth();
    const float halfWidth = halfHeight * Aspect();
    return {(local.x / halfWidth + 1) * screen.width / 2, (local.y / halfHeight + 1) * screen.height / 2, local.z};
}

}  // namespace Torvane::Engine
