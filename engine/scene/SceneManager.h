#pragma once

#include "engine/core/Event.h"
#include "engine/core/Loop.h"
#include "engine/core/ScopedInstance.h"
#include "engine/scene/Input.h"
#include "engine/scene/Quaternion.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TweenRunner.h"
#include "engine/scene/Vector3.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Torvane::Engine {

// The scenes of the program: builders registered by name (what an engine's scene file would
// hold), the current scene, templates of objects, touch input and tweens. It drives the
// components of the current scene through the loop's stages: Update (then tweens), FixedUpdate
// (then triggers), LateUpdate, and changes scene at the end of the frame. Made after the Loop.
class SceneManager : public ScopedInstance<SceneManager> {
public:
    static constexpr const char* kKindName = "SceneManager";

    using SceneBuilder = std::function<void(Scene&)>;
    // Fills a fresh object (named after the template) with its components and children.
    using PrefabBuilder = std::function<void(GameObject&)>;

    SceneManager();
    ~SceneManager();

    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    // Replaces the current scene at the end of this frame; the last call in a frame wins.
    // Throws std::invalid_argument for a scene that is not registered.
    void LoadScene(std::string_view name);
    // An empty scene until the first one loads.
    Scene& CurrentScene() { return *_current; }

    // Raised right after a scene has been built, before its components start.
    Event<Scene&> OnSceneLoaded;

    void RegisterPrefab(std::string name, PrefabBuilder builder);
    bool HasPrefab(std::string_view name) const;
    // A new object built from the template, at once: at a world position and rotation, or at the
    // template's own local place under `parent`. It lands in the parent's scene, else the current
    // one. Throws std::invalid_argument for a template that is not registered.
    std::shared_ptr<GameObject> Instantiate(std::string_view prefab, Vector3 position, Quaternion rotation,
                                            GameObject* parent = nullptr);
    std::shared_ptr<GameObject> Instantiate(std::string_view prefab, GameObject* parent = nullptr);

    Input& GetInput() { return _input; }
    TweenRunner& Tweens() { return _tweens; }

private:
    void ChangeScene();

    std::map<std::string, SceneBuilder, std::less<>> _scenes;
    std::map<std::string, PrefabBuilder, std::less<>> _prefabs;
    std::unique_ptr<Scene> _current;
    std::optional<std::string> _pending;
    Input _input;
    TweenRunner _tweens;
    Loop::Hook _update;
    Loop::Hook _fixedUpdate;
    Loop::Hook _lateUpdate;
    Loop::Hook _endOfFrame;
};

}  // namespace Torvane::Engine
