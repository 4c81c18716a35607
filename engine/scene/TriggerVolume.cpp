#include "engine/scene/TriggerVolume.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <cmath>

namespace Torvane::Engine {

TriggerVolume::Bounds TriggerVolume::WorldBounds() const {
    const Transform::Pose pose = GetTransform().WorldPose();
    const Vector3 scale = Vector3::Abs(pose.scale);
    if (shape == Shape::Sphere) {
        const float worldRadius = scale.MaxComponent() * std::fabs(radius);
        return {pose.Apply(offset), {worldRadius, worldRadius, worldRadius}};
    }
    return {pose.Apply(offset), Vector3::Scale(scale, Vector3::Abs(halfExtents))};
}

void TriggerVolume::Start() {
    if (Scene* scene = GetGameObject().GetScene()) {
        scene->Triggers().Add(*this);
    }
}

void TriggerVolume::OnDestroy() {
    if (_world != nullptr) {
        _world->Remove(*this);
    }
}

}  // namespace Torvane::Engine
