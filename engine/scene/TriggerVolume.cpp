/*
 * Enters a volume in its scene's trigger world and takes it out again.
 */
#include "engine/scene/TriggerVolume.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Torvane::Engine {

void TriggerVolume::Start() {
    if (Scene* scene = GetGameObject().GetScene()) {
        scene->Triggers().Add(*this);
    }
}

void TriggerVolume::OnDestroy() {
    // Null if Start never added it or the trigger world went first.
    if (_world != nullptr) {
        _world->Remove(*this);
    }
}

}  // namespace Torvane::Engine
