#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Vector3.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace Torvane::Engine {

class TriggerWorld;

// A volume that raises OnTriggerEnter on the components of both objects when it begins to
// overlap another. It follows the object's position and scale; a box stays aligned with the
// world axes whatever the object's rotation. It takes part from its Start until it is removed,
// and only while it is enabled and its object active.
//
// What the trigger world reads of it on every step (its state and shape) fills its first cache
// line.
class alignas(64) TriggerVolume final : public Component {
public:
    enum class Shape { Box, Sphere };

    TriggerVolume() = default;
    explicit TriggerVolume(Vector3 boxHalfExtents, Vector3 localOffset = {})
        : shape(Shape::Box), halfExtents(boxHalfExtents), offset(localOffset) {}
    explicit TriggerVolume(float sphereRadius, Vector3 localOffset = {})
        : shape(Shape::Sphere), radius(sphereRadius), offset(localOffset) {}

    Shape shape = Shape::Box;
    float radius = 0.5f;
    Vector3 halfExtents{0.5f, 0.5f, 0.5f};
    // The centre in the object's own space.
    Vector3 offset;

    // The volume as it stands in the world now; a sphere's half extents are its radius.
    struct Bounds {
        Vector3 center;
        Vector3 halfExtents;
    };
    // Inline: the trigger world asks for it for every volume on every step.
    Bounds WorldBounds() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    friend class TriggerWorld;

    Bounds BoundsAt(const Transform::Pose& pose) const;

    TriggerWorld* _world = nullptr;
    // Its place in the trigger world's list.
    std::size_t _index = 0;
};

inline TriggerVolume::Bounds TriggerVolume::WorldBounds() const {
    // An object at the top of the scene has its own pose, read straight from its fields: merged
    // with the walk through the parents, it would be put together in memory and read back.
    const Transform& transform = GetTransform();
    return transform.HasParent() ? BoundsAt(transform.WorldPose()) : BoundsAt(transform.LocalPose());
}

inline TriggerVolume::Bounds TriggerVolume::BoundsAt(const Transform::Pose& pose) const {
    const Vector3 scale = Vector3::Abs(pose.scale);
    if (shape == Shape::Sphere) {
        const float worldRadius = scale.MaxComponent() * std::fabs(radius);
        return {pose.Apply(offset), {worldRadius, worldRadius, worldRadius}};
    }
    return {pose.Apply(offset), Vector3::Scale(scale, Vector3::Abs(halfExtents))};
}

}  // namespace Torvane::Engine
