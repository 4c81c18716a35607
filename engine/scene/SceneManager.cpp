/*
 * Runs the current scene from the loop's stages and builds scenes and prefabs from builders kept
 * by name. A load request is only stored; the EndOfFrame hook carries it out, so a component that
 * asks for a new scene during an update still finishes in the old one. Registering a name again
 * replaces its builder.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Log.h"

#include <exception>
#include <stdexcept>

namespace Torvane::Engine {

SceneManager::SceneManager() : _current(std::make_unique<Scene>("")) {
    Loop& loop = Loop::Current();
    _update = loop.AddHook(FrameStage::Update, [this] {
        _current->RunUpdate();
        _tweens.Update();
    });
    _fixedUpdate = loop.AddHook(FrameStage::FixedUpdate, [this] { _current->RunFixedUpdate(); });
    _lateUpdate = loop.AddHook(FrameStage::LateUpdate, [this] { _current->RunLateUpdate(); });
    _endOfFrame = loop.AddHook(FrameStage::EndOfFrame, [this] { ChangeScene(); });
}

SceneManager::~SceneManager() {
    // The objects' OnDestroy may still reach the manager, its current scene, input and tweens.
    _current->DestroyAll();
}

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
    _scenes[std::move(name)] = std::move(builder);
}

bool SceneManager::HasScene(std::string_view name) const { return _scenes.contains(name); }

void SceneManager::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        throw std::invalid_argument("no scene named \"" + std::string(name) + "\" is registered");
    }
    _pending = std::string(name);
}

void SceneManager::ChangeScene() {
    if (!_pending) {
        return;
    }
    // The request is taken out and cleared before any teardown or building. A LoadScene called
    // from an OnDestroy or from the builder is therefore kept for a later run of this hook, not
    // wiped here.
    const std::string name = std::move(*_pending);
    _pending.reset();
    // The old scene stays current while it is torn down, so OnDestroy still finds its objects.
    _current->DestroyAll();
    _current = std::make_unique<Scene>(name);
    try {
        _scenes.at(name)(*_current);
    } catch (const std::exception& error) {
        Log::Error("scene \"" + name + "\" failed to build: " + error.what());
        // The new scene stays current with whatever was built before the failure, and
        // OnSceneLoaded is not raised for it.
        return;
    }
    OnSceneLoaded.Raise(*_current);
}

void SceneManager::RegisterPrefab(std::string name, PrefabBuilder builder) {
    _prefabs[std::move(name)] = std::move(builder);
}

bool SceneManager::HasPrefab(std::string_view name) const { return _prefabs.contains(name); }

std::shared_ptr<GameObject> SceneManager::Instantiate(std::string_view prefab, GameObject* parent) {
    const auto found = _prefabs.find(prefab);
    if (found == _prefabs.end()) {
        throw std::invalid_argument("no template named \"" + std::string(prefab) + "\" is registered");
    }
    if (parent != nullptr && parent->IsDestroyed()) {
        throw std::logic_error("cannot make \"" + std::string(prefab) + "\" under \"" + parent->Name() +
                               "\": it is destroyed");
    }
    Scene& scene = parent != nullptr ? *parent->GetScene() : *_current;
    auto object = scene.CreateObject(std::string(prefab));
    try {
        found->second(*object);
    } catch (...) {
        // The half-built object is already in the scene, so it is destroyed before the caller gets
        // the exception.
        GameObject::Destroy(*object);
        throw;
    }
    if (parent != nullptr) {
        // Attached only after the builder succeeds, so a failed build never touches the parent.
        object->SetParent(parent, false);
    }
    return object;
}

std::shared_ptr<GameObject> SceneManager::Instantiate(std::string_view prefab, Vector3 position, Quaternion rotation,
                                                      GameObject* parent) {
    auto object = Instantiate(prefab, parent);
    // Set after parenting, because SetPosition converts through the parent: under an unrotated,
    // unscaled parent at x = 10, a position of x = 12 is stored as local x = 2.
    object->GetTransform().SetPosition(position);
    object->GetTransform().SetRotation(rotation);
    return object;
}

}  // namespace Torvane::Engine
