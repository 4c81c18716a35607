#include "engine/scene/TriggerVolume.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <cmath>

namespace Torvane::Engine {

Vector3 TriggerVolume::WorldCenter() const { return GetTransform().TransformPoint(offset); }

Vector3 TriggerVolume::WorldHalfExtents() const {
    return Vector3::Scale(Vector3::Abs(GetTransform().LossyScale()), Vector3::Abs(halfExtents));
}

float TriggerVolume::WorldRadius() const {
    return Vector3::Abs(GetTransform().LossyScale()).MaxComponent() * std::fabs(radius);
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
