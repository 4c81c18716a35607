#include "engine/scene/Scene.h"

#include "engine/core/Loop.h"

#include <stdexcept>

namespace Torvane::Engine {

Scene::Scene(std::string name) : _name(std::move(name)) {}

Scene::~Scene() { DestroyAll(); }

std::shared_ptr<GameObject> Scene::CreateObject(std::string name, GameObject* parent) {
    if (_closing) {
        throw std::logic_error("cannot make \"" + name + "\" while scene \"" + _name + "\" is being unloaded");
    }
    auto object = std::make_shared<GameObject>(GameObject::ConstructionKey(), *this, std::move(name));
    _objects.push_back(object);
    if (parent != nullptr) {
        object->SetParent(parent, false);
    }
    return object;
}

bool Scene::MatchesPath(const GameObject& object, std::string_view path) const {
    const bool fromTop = path.starts_with('/');
    if (fromTop) {
        path.remove_prefix(1);
    }
    std::shared_ptr<const GameObject> current = object.shared_from_this();
    while (true) {
        const auto slash = path.rfind('/');
        const std::string_view segment = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (current->Name() != segment) {
            return false;
        }
        if (slash == std::string_view::npos) {
            return !fromTop || !current->Parent();
        }
        path = path.substr(0, slash);
        current = current->Parent();
        if (!current) {
            return false;
        }
    }
}

std::shared_ptr<GameObject> Scene::Find(std::string_view nameOrPath) const {
    for (const auto& object : _objects) {
        if (object->ActiveInHierarchy() && MatchesPath(*object, nameOrPath)) {
            return object;
        }
    }
    return nullptr;
}

std::shared_ptr<GameObject> Scene::FindWithTag(std::string_view tag) const {
    for (const auto& object : _objects) {
        if (object->CompareTag(tag) && object->ActiveInHierarchy()) {
            return object;
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<GameObject>> Scene::FindObjectsWithTag(std::string_view tag) const {
    std::vector<std::shared_ptr<GameObject>> found;
    for (const auto& object : _objects) {
        if (object->CompareTag(tag) && object->ActiveInHierarchy()) {
            found.push_back(object);
        }
    }
    return found;
}

std::vector<std::shared_ptr<GameObject>> Scene::RootObjects() const {
    std::vector<std::shared_ptr<GameObject>> roots;
    for (const auto& object : _objects) {
        if (!object->IsDestroyed() && !object->Parent()) {
            roots.push_back(object);
        }
    }
    return roots;
}

std::size_t Scene::ObjectCount() const { return _objects.size() - _destroyedCount; }

template <class Visit>
void Scene::ForEachLiveComponent(Visit&& visit) {
    ++_runningStages;
    // Objects and components added meanwhile wait for the next frame; destroyed ones stop at once.
    const std::size_t objectCount = _objects.size();
    for (std::size_t i = 0; i < objectCount; ++i) {
        GameObject& object = *_objects[i];
        if (!object.ActiveInHierarchy()) {
            continue;
        }
        const std::size_t componentCount = object._components.size();
        for (std::size_t j = 0; j < componentCount && object.ActiveInHierarchy(); ++j) {
            Component& component = *object._components[j];
            if (component._enabled && !component._destroyed) {
                visit(component);
            }
        }
    }
    --_runningStages;
    RemoveDestroyed();
}

void Scene::StartDueComponents() {
    const std::int64_t frame = Loop::Current().GetTime().FrameCount();
    ForEachLiveComponent([frame](Component& component) {
        if (!component._started && component._addedFrame < frame) {
            component._started = true;
            component.Call(&Component::Start, "Start");
        }
    });
}

void Scene::RunUpdate() {
    StartDueComponents();
    ForEachLiveComponent([](Component& component) {
        if (component._started) {
            component.Call(&Component::Update, "Update");
        }
    });
}

void Scene::RunFixedUpdate() {
    ForEachLiveComponent([](Component& component) {
        if (component._started) {
            component.Call(&Component::FixedUpdate, "FixedUpdate");
        }
    });
    ++_runningStages;
    _triggers.Step();
    --_runningStages;
    RemoveDestroyed();
}

void Scene::RunLateUpdate() {
    ForEachLiveComponent([](Component& component) {
        if (component._started) {
            component.Call(&Component::LateUpdate, "LateUpdate");
        }
    });
}

void Scene::DestroyAll() {
    _closing = true;
    ++_runningStages;
    for (std::size_t i = 0; i < _objects.size(); ++i) {
        const auto object = _objects[i];
        if (!object->IsDestroyed() && !object->Parent()) {
            object->DestroyNow();
        }
    }
    --_runningStages;
    RemoveDestroyed();
}

void Scene::RemoveDestroyed() {
    if (_runningStages > 0 || _destroyedCount == 0) {
        return;
    }
    std::erase_if(_objects, [](const auto& object) { return object->IsDestroyed(); });
    _destroyedCount = 0;
}

}  // namespace Torvane::Engine
