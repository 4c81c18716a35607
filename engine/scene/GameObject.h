#pragma once

#include "engine/core/CancelToken.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Torvane::Engine {

class Scene;

// A thing in a scene: a name, a tag, an active flag, a transform, children and components.
// Objects are made by their scene (Scene::CreateObject, SceneManager::Instantiate) and held by
// shared_ptr; a destroyed object leaves its scene at once but its memory stays valid for as long
// as anything references it.
//
// The fields the frame stages and the trigger world read of every object (its transform, parent
// and active state) share the object's second cache line; the rest lies around them.
class alignas(64) GameObject : public std::enable_shared_from_this<GameObject> {
    struct ConstructionKey {
        explicit ConstructionKey() = default;
    };

public:
    GameObject(ConstructionKey, Scene& scene, std::uint64_t sequence, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    // Inactive objects and everything below them do not update, start or touch triggers.
    bool ActiveSelf() const { return _active; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    bool IsDestroyed() const { return _destroyed; }
    // The scene the object is in; null once it is destroyed.
    Scene* GetScene() const { return _scene; }

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    std::shared_ptr<GameObject> Parent() const { return _parent.lock(); }
    // Moves the object under `parent` (null: to the top of the scene). With `worldPositionStays`
    // it keeps its place in the world, otherwise its local values.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    const std::vector<std::shared_ptr<GameObject>>& Children() const { return _children; }
    std::size_t ChildCount() const { return _children.size(); }
    // Throws std::out_of_range past the last child.
    GameObject& GetChild(std::size_t index) const;
    // A child by name, or a deeper one by a path of names ("Panel/Icon"); inactive ones too.
    std::shared_ptr<GameObject> FindChild(std::string_view path) const;
    bool IsDescendantOf(const GameObject& ancestor) const;

    template <class T, class... Args>
    std::shared_ptr<T> AddComponent(Args&&... args);
    // The first component of type T (or derived from it) that is not destroyed.
    template <class T>
    std::shared_ptr<T> GetComponent() const;
    template <class T>
    std::vector<std::shared_ptr<T>> GetComponents() const;
    // On this object or below it, depth first; inactive objects only when asked.
    template <class T>
    std::shared_ptr<T> GetComponentInChildren(bool includeInactive = false) const;
    // Runs the component's OnDestroy; it stops taking part from then on.
    void RemoveComponent(Component& component);

    // Cancelled when the object is destroyed: owns its timers and timed tasks.
    CancelToken Lifetime() const { return _lifetime.Token(); }
    // Lets `task` run on, owned by the object: it never resumes once the object is destroyed.
    void Run(Task<void> task) { std::move(task).Detach(Lifetime()); }

    // Removes the object and its children from the scene, runs their components' OnDestroy and
    // cancels their lifetimes; after `delaySeconds` of game time when given.
    static void Destroy(GameObject& object, double delaySeconds = 0);

private:
    friend class Scene;
    friend class Transform;
    friend class TriggerWorld;

    template <class T>
    std::shared_ptr<T> Share(T* component) const {
        return std::shared_ptr<T>(std::const_pointer_cast<GameObject>(shared_from_this()), component);
    }
    // Which of the callbacks T overrides. Where T keeps Component's own, `&T::Update` still
    // names Component's member, which a friend of Component may name; an override is T's own,
    // out of reach here when protected, and either way no longer Component's.
    template <class T>
    static Component::Callbacks CallbacksOf();
    Component& Attach(std::unique_ptr<Component> component, Component::Callbacks callbacks);
    void DestroyNow();
    void ForgetChild(const GameObject& child);
    // Works out the cached active state again, and that of the objects below when it changed.
    void RefreshActiveInHierarchy();

    Scene* _scene;
    // The order in which the scene made its objects, which every frame stage follows.
    std::uint64_t _sequence;
    std::string _name;
    Transform _transform{*this};
    GameObject* _parentObject = nullptr;  // the parent, for the hot walks up the hierarchy
    bool _active = true;
    bool _destroyed = false;
    // Asked for every component in every stage: kept up to date when this object or one above
    // it changes instead of walked up on each call.
    bool _activeInHierarchy = true;
    // Whether a component that hears trigger contacts was ever added: the trigger world raises
    // no contact between two objects that would hear nothing.
    bool _hearsTriggers = false;
    std::string _tag;
    std::weak_ptr<GameObject> _parent;
    std::vector<std::shared_ptr<GameObject>> _children;
    // Destroyed components stay here, flagged, so references to them stay valid.
    std::vector<std::unique_ptr<Component>> _components;
    CancelSource _lifetime;
};

template <class T, class... Args>
std::shared_ptr<T> GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component), CallbacksOf<T>());
    return Share(raw);
}

template <class T>
Component::Callbacks GameObject::CallbacksOf() {
    using Inherited = void (Component::*)();
    return {.start = !requires {requires std::is_same_v<decltype(&T::Start), Inherited>;
}
, .update = !requires { requires std::is_same_v<decltype(&T::Update), Inherited>; }
, .fixedUpdate = !requires { requires std::is_same_v<decltype(&T::FixedUpdate), Inherited>; }
, .lateUpdate = !requires { requires std::is_same_v<decltype(&T::LateUpdate), Inherited>; }
, .triggerEnter = !requires { requires std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(GameObject&)>; }
,
};  // namespace Torvane::Engine
}

template <class T>
std::shared_ptr<T> GameObject::GetComponent() const {
    for (const auto& component : _components) {
        if (component->_destroyed) {
            continue;
        }
        if (auto* match = dynamic_cast<T*>(component.get())) {
            return Share(match);
        }
    }
    return nullptr;
}

template <class T>
std::vector<std::shared_ptr<T>> GameObject::GetComponents() const {
    std::vector<std::shared_ptr<T>> found;
    for (const auto& component : _components) {
        if (auto* match = dynamic_cast<T*>(component.get()); match && !component->_destroyed) {
            found.push_back(Share(match));
        }
    }
    return found;
}

template <class T>
std::shared_ptr<T> GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) {
        return nullptr;
    }
    if (auto own = GetComponent<T>()) {
        return own;
    }
    for (const auto& child : _children) {
        if (auto found = child->GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

inline Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }

inline bool Transform::HasParent() const { return _owner._parentObject != nullptr; }

inline Transform::Pose Transform::WorldPose() const {
    // Most objects stand at the top of their scene, with their own pose; only the others pay
    // for the walk through their parents (which may be gone by now, for a destroyed object).
    return HasParent() ? PoseUnderParent() : LocalPose();
}

inline bool Component::TakesPart() const { return _enabled && !_destroyed && _gameObject->ActiveInHierarchy(); }

inline bool Component::IsLive() const { return _started && TakesPart(); }

// A strong reference to a component, for a coroutine that uses it after a suspension.
template <class T>
std::shared_ptr<T> SharedFrom(T* component) {
    return std::shared_ptr<T>(component->GetGameObject().shared_from_this(), component);
}

}  // namespace Torvane::Engine
