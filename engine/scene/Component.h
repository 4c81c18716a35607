#pragma once

#include <cstdint>
#include <string_view>

namespace Torvane::Engine {

class GameObject;
class Scene;
class Transform;

// Behaviour attached to a scene object. The scene calls Start once, before the first Update, on
// the frame after the component was added (so whoever made the object can set its inputs first),
// then Update, FixedUpdate and LateUpdate while the component is enabled and its object active.
// OnDestroy runs once, when the component or its object is destroyed: drop subscriptions there.
//
// A component lives inside its object: a shared_ptr to it (GetComponent, AddComponent,
// SharedFrom in GameObject.h) keeps the whole object alive.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }
    // Enabled, started, not destroyed, and its object active in the hierarchy.
    bool IsLive() const;
    bool IsStarted() const { return _started; }
    bool IsDestroyed() const { return _destroyed; }

protected:
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    // A trigger volume of this object began to overlap one of `other` in this physics step.
    virtual void OnTriggerEnter(GameObject& other) { static_cast<void>(other); }

private:
    friend class GameObject;
    friend class Scene;
    friend class TriggerWorld;

    // The callbacks a component's type overrides: the scene and its triggers call no others.
    // One byte, so that a component's own fields fill half a cache line.
    struct Callbacks {
        bool start : 1 = true;
        bool update : 1 = true;
        bool fixedUpdate : 1 = true;
        bool lateUpdate : 1 = true;
        bool triggerEnter : 1 = true;
    };

    // Runs one callback of the frame stages; an error is logged with the object's name and the
    // rest of the scene runs on.
    void Call(void (Component::*callback)(), std::string_view stage);
    void CallTriggerEnter(GameObject& other);
    // Enabled, not destroyed, and its object active in the hierarchy: what a frame stage asks.
    bool TakesPart() const;

    GameObject* _gameObject = nullptr;
    std::int64_t _addedFrame = 0;
    // Its place on its object, which orders the components of one object in every stage.
    std::uint32_t _indexOnObject = 0;
    Callbacks _callbacks;
    bool _enabled = true;
    bool _started = false;
    bool _destroyed = false;
};

}  // namespace Torvane::Engine
