/*
 * Keeps the object tree, its components and their teardown consistent. Each parent owns its
 * children through shared pointers, while a child refers back through a weak pointer and a raw
 * one, which must change together. The active state in the hierarchy is cached and pushed down
 * whenever a flag or a parent changes. Destruction flags the object first, then cancels its
 * lifetime, leaves the living parent, runs OnDestroy on its components and goes on to the
 * children.
 */
#include "engine/scene/GameObject.h"

#include "engine/core/Loop.h"
#include "engine/scene/Scene.h"

#include <stdexcept>

namespace Torvane::Engine {

GameObject::GameObject(ConstructionKey, Scene& scene, std::uint64_t sequence, std::string name)
    : _scene(&scene), _sequence(sequence), _name(std::move(name)) {}

// Only the object's own flag is set: under an inactive parent it stays inactive in the hierarchy
// until that parent is active again.
void GameObject::SetActive(bool active) {
    _active = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    // A live object's parent is alive too (destroying a parent destroys its children); a destroyed
    // one is inactive before its parent, which may be gone, is read.
    const bool active = _active && !_destroyed && (_parentObject == nullptr || _parentObject->_activeInHierarchy);
    // The children depend on this value alone, so an unchanged one ends the walk here.
    if (active == _activeInHierarchy) {
        return;
    }
    _activeInHierarchy = active;
    for (const auto& child : _children) {
        child->RefreshActiveInHierarchy();
    }
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    const auto oldParent = Parent();
    if (parent == oldParent.get()) {
        return;
    }
    // All checks come before the first change, so a throw leaves the hierarchy as it was.
    if (_destroyed || (parent != nullptr && parent->_destroyed)) {
        throw std::logic_error("cannot move \"" + _name + "\": a destroyed object takes no part in the hierarchy");
    }
    if (parent != nullptr && (parent == this || parent->IsDescendantOf(*this))) {
        throw std::invalid_argument("cannot put \"" + _name + "\" under \"" + parent->_name +
                                    "\": it would become its own ancestor");
    }
    if (parent != nullptr && parent->_scene != _scene) {
        throw std::invalid_argument("cannot put \"" + _name + "\" under \"" + parent->_name + "\" of another scene");
    }
    // World values are read while the old parent still applies; after the relinking they would be
    // worked out under the new one.
    const Vector3 position = _transform.Position();
    const Quaternion rotation = _transform.Rotation();
    const Vector3 scale = _transform.LossyScale();
    // The old parent's list may hold the last strong reference, which ForgetChild drops.
    const auto self = shared_from_this();
    if (oldParent) {
        oldParent->ForgetChild(*this);
    }
    _parent.reset();
    _parentObject = parent;
    if (parent != nullptr) {
        _parent = parent->weak_from_this();
        parent->_children.push_back(self);
    }
    if (worldPositionStays) {
        _transform.SetPosition(position);
        _transform.SetRotation(rotation);
        // The local scale is the world scale divided by the parent's, axis by axis: 2 under a
        // parent of 4 becomes 0.5. A parent scale of 0 has no inverse, so that axis gets 0.
        const Vector3 parentScale = parent != nullptr ? parent->_transform.LossyScale() : Vector3::One();
        auto divide = [](float value, float divisor) { return divisor != 0 ? value / divisor : 0.0f; };
        _transform.SetLocalScale(
            {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)});
    }
    RefreshActiveInHierarchy();
}

GameObject& GameObject::GetChild(std::size_t index) const {
    if (index >= _children.size()) {
        throw std::out_of_range("\"" + _name + "\" has " + std::to_string(_children.size()) + " children, no child " +
                                std::to_string(index));
    }
    return *_children[index];
}

// Takes one name per round: "Panel/Icon" looks for "Panel" among the children, then for "Icon"
// below it. The first child of a matching name is followed without turning back, so a second
// "Panel" is not searched. An empty path gives null, not the object itself.
std::shared_ptr<GameObject> GameObject::FindChild(std::string_view path) const {
    std::shared_ptr<GameObject> current = std::const_pointer_cast<GameObject>(shared_from_this());
    while (current && !path.empty()) {
        const auto slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        std::shared_ptr<GameObject> next;
        for (const auto& child : current->_children) {
            if (child->_name == segment) {
                next = child;
                break;
            }
        }
        current = std::move(next);
    }
    return current.get() == this ? nullptr : current;
}

// The walk starts at the parent, so an object does not count as its own descendant; SetParent
// tests for that case separately.
bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
    for (auto parent = Parent(); parent; parent = parent->Parent()) {
        if (parent.get() == &ancestor) {
            return true;
        }
    }
    return false;
}

void GameObject::RemoveComponent(Component& component) {
    if (component._gameObject != this) {
        throw std::invalid_argument("the component to remove is not on \"" + _name + "\"");
    }
    if (component._destroyed) {
        return;
    }
    // Flagged before the callback, so a removal repeated from within OnDestroy returns early and
    // the callback runs once.
    component._destroyed = true;
    _scene->NoteDestroyed(component);
    component.Call(&Component::OnDestroy, "OnDestroy");
}

Component& GameObject::Attach(std::unique_ptr<Component> component, Component::Callbacks callbacks) {
    if (_destroyed) {
        throw std::logic_error("cannot add a component to \"" + _name + "\": it is destroyed");
    }
    component->_gameObject = this;
    // Destroyed components keep their slots, so the size is an index no earlier component has.
    component->_indexOnObject = static_cast<std::uint32_t>(_components.size());
    component->_callbacks = callbacks;
    _hearsTriggers = _hearsTriggers || callbacks.triggerEnter;
    component->_addedFrame = Loop::Current().GetTime().FrameCount();
    _components.push_back(std::move(component));
    // The fields above are filled in first, so the scene receives a component that knows its
    // object, place and callbacks.
    _scene->Join(*_components.back());
    return *_components.back();
}

void GameObject::Destroy(GameObject& object, double delaySeconds) {
    if (object._destroyed) {
        return;
    }
    if (delaySeconds <= 0) {
        object.DestroyNow();
        return;
    }
    // The timer holds only a weak reference, so a pending destruction does not keep the object in
    // memory.
    Loop::Current().GetScheduler().After(
        delaySeconds,
        [weak = object.weak_from_this()] {
            if (const auto target = weak.lock()) {
                target->DestroyNow();
            }
        },
        TimeKind::Scaled, object.Lifetime());
}

void GameObject::DestroyNow() {
    if (_destroyed) {
        return;
    }
    const auto self = shared_from_this();  // the teardown may drop the last other reference
    // Set before anything else runs: a nested call returns at once, and the refresh below turns
    // the whole subtree inactive before the first OnDestroy.
    _destroyed = true;
    RefreshActiveInHierarchy();
    _lifetime.Cancel();
    // A destroyed subtree keeps its own shape; only its top leaves the living parent.
    if (const auto parent = Parent(); parent && !parent->_destroyed) {
        parent->ForgetChild(*this);
    }
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component& component = *_components[i];
        if (!component._destroyed) {
            component._destroyed = true;
            _scene->NoteDestroyed(component);
            component.Call(&Component::OnDestroy, "OnDestroy");
        }
    }
    // Iterates over a copy, because an OnDestroy may move a sibling out of this list; that sibling
    // is still destroyed.
    for (const auto& child : std::vector(_children)) {
        child->DestroyNow();
    }
    if (_scene != nullptr) {
        _scene->NoteDestroyed();
        // Cleared last, since the components' teardown above still reports to the scene.
        _scene = nullptr;
    }
}

void GameObject::ForgetChild(const GameObject& child) {
    std::erase_if(_children, [&](const auto& entry) { return entry.get() == &child; });
}

}  // namespace Torvane::Engine
