#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/TriggerWorld.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Torvane::Engine {

// The objects of one loaded scene, and the frame stages that drive their components. Look-ups
// see only objects that are active in the hierarchy and not destroyed.
class Scene {
public:
    explicit Scene(std::string name);
    // Destroys the objects still in the scene.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }

    // A new object at the origin, under `parent` when given.
    std::shared_ptr<GameObject> CreateObject(std::string name, GameObject* parent = nullptr);

    // The first object of that name, or of a path of names ("Canvas/FlyCoin": a FlyCoin whose
    // parent is Canvas; a leading "/" ties the first name to the top of the scene).
    std::shared_ptr<GameObject> Find(std::string_view nameOrPath) const;
    std::shared_ptr<GameObject> FindWithTag(std::string_view tag) const;
    std::vector<std::shared_ptr<GameObject>> FindObjectsWithTag(std::string_view tag) const;
    // Every object at the top of the scene, inactive ones too, in the order they were made.
    std::vector<std::shared_ptr<GameObject>> RootObjects() const;
    // Objects not destroyed, inactive ones too.
    std::size_t ObjectCount() const;

    TriggerWorld& Triggers() { return _triggers; }

    // The frame stages, run by the scene manager. Update starts the components that are due
    // first; FixedUpdate ends with the trigger step.
    void RunUpdate();
    void RunFixedUpdate();
    void RunLateUpdate();
    // Destroys every object; no new object may be made meanwhile.
    void DestroyAll();

private:
    friend class GameObject;

    void NoteDestroyed() { ++_destroyedCount; }
    void NoteDestroyed(const Component& component);
    // A new component takes part from the next stage on.
    void Join(Component& component) { _joining.push_back(&component); }
    static bool RunsBefore(const Component* first, const Component* second);
    void TakeInJoining();
    template <class Visit>
    void RunStage(std::vector<Component*>& members, Visit&& visit);
    void StartDueComponents();
    void RemoveDestroyed();
    bool MatchesPath(const GameObject& object, std::string_view path) const;

    std::string _name;
    // Every object, in the order it was made; destroyed ones leave at the end of a stage.
    std::vector<std::shared_ptr<GameObject>> _objects;
    std::uint64_t _nextSequence = 0;
    // The components each stage calls, in the order of their objects and then of their places on
    // them; a component is only in the stages its type overrides, and in _unstarted until it
    // starts. Destroyed ones leave at the end of a stage.
    std::vector<Component*> _unstarted;
    std::vector<Component*> _updating;
    std::vector<Component*> _fixedUpdating;
    std::vector<Component*> _lateUpdating;
    std::vector<Component*> _joining;
    TriggerWorld _triggers;
    std::size_t _destroyedCount = 0;
    // The lists that hold destroyed components: only those are swept.
    bool _sweepUnstarted = false;
    bool _sweepUpdating = false;
    bool _sweepFixedUpdating = false;
    bool _sweepLateUpdating = false;
    int _runningStages = 0;
    bool _closing = false;
};

}  // namespace Torvane::Engine
