/*
 * Owns the objects of a scene and calls their components stage by stage. New components wait in
 * _joining until TakeInJoining sorts them into the list of each stage they take part in, which
 * RunStage then walks. While _runningStages is above zero the lists neither grow nor shrink:
 * joining waits for a later stage, and destroyed entries stay until RemoveDestroyed runs with the
 * count back at zero. Starting happens only in RunUpdate, and the three stages skip components
 * that have not started.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Loop.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace Torvane::Engine {

Scene::Scene(std::string name) : _name(std::move(name)) {}

// The body runs before the members are destroyed, so the lists and _triggers still exist while the
// objects are torn down.
Scene::~Scene() { DestroyAll(); }

std::shared_ptr<GameObject> Scene::CreateObject(std::string name, GameObject* parent) {
    if (_closing) {
        throw std::logic_error("cannot make \"" + name + "\" while scene \"" + _name + "\" is being unloaded");
    }
    // Sequence numbers only grow, so appending keeps _objects in sequence order, the same order
    // RunsBefore gives to components.
    auto object = std::make_shared<GameObject>(GameObject::ConstructionKey(), *this, _nextSequence++, std::move(name));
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
    // Matches from the last name upwards. For "Canvas/FlyCoin" the object itself must be FlyCoin;
    // the path then shrinks to "Canvas" and is compared with the parent. Running out of parents
    // before names is a mismatch.
    std::shared_ptr<const GameObject> current = object.shared_from_this();
    while (true) {
        const auto slash = path.rfind('/');
        const std::string_view segment = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (current->Name() != segment) {
            return false;
        }
        if (slash == std::string_view::npos) {
            // All names matched; with a leading slash the object reached must also have no parent.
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

// Destroyed objects stay in _objects until the sweep, so they are subtracted: five entries with
// two destroyed count as three.
std::size_t Scene::ObjectCount() const { return _objects.size() - _destroyedCount; }

bool Scene::RunsBefore(const Component* first, const Component* second) {
    const std::uint64_t firstObject = first->_gameObject->_sequence;
    const std::uint64_t secondObject = second->_gameObject->_sequence;
    return firstObject != secondObject ? firstObject < secondObject : first->_indexOnObject < second->_indexOnObject;
}

void Scene::TakeInJoining() {
    // Between stages only: a running stage walks the lists.
    if (_runningStages > 0 || _joining.empty()) {
        return;
    }
    // Components mostly join on the newest objects, so the merge is mostly an append.
    std::sort(_joining.begin(), _joining.end(), RunsBefore);
    auto takeIn = [this](std::vector<Component*>& members, auto&& takesPart) {
        // An index rather than an iterator, since appending may reallocate the vector.
        const auto oldCount = static_cast<std::ptrdiff_t>(members.size());
        std::copy_if(_joining.begin(), _joining.end(), std::back_inserter(members), takesPart);
        const auto middle = members.begin() + oldCount;
        // Both halves are sorted already, so a merge is needed only if the first new entry belongs
        // before the last old one. With objects 1 and 4 in the list, newcomers on 2 and 5 need it;
        // newcomers on 5 and 6 do not.
        if (oldCount > 0 && middle != members.end() && RunsBefore(*middle, *(middle - 1))) {
            std::inplace_merge(members.begin(), middle, members.end(), RunsBefore);
        }
    };
    // Every component starts, though only those that override Start are called for it.
    takeIn(_unstarted, [](const Component*) { return true; });
    takeIn(_updating, [](const Component* component) { return component->_callbacks.update; });
    takeIn(_fixedUpdating, [](const Component* component) { return component->_callbacks.fixedUpdate; });
    takeIn(_lateUpdating, [](const Component* component) { return component->_callbacks.lateUpdate; });
    _joining.clear();
}

template <class Visit>
void Scene::RunStage(std::vector<Component*>& members, Visit&& visit) {
    TakeInJoining();
    ++_runningStages;
    // Components added meanwhile wait for the next stage; destroyed ones stop at once.
    const std::size_t count = members.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& component = *members[i];
        // Asked just before each visit, so what an earlier component did in this same stage
        // counts.
        if (component.TakesPart()) {
            visit(component);
        }
    }
    // Lowered first, because RemoveDestroyed does nothing while a stage is running. In a nested
    // stage the count stays above zero and the sweep is left to the outermost one.
    --_runningStages;
    RemoveDestroyed();
}

void Scene::StartDueComponents() {
    const std::int64_t frame = Loop::Current().GetTime().FrameCount();
    bool anyStarted = false;
    RunStage(_unstarted, [frame, &anyStarted](Component& component) {
        // Strictly earlier, so a component added in frame 10 starts in frame 11 at the soonest,
        // even if Update has yet to run in frame 10.
        if (!component._started && component._addedFrame < frame) {
            component._started = true;
            anyStarted = true;
            if (component._callbacks.start) {
                component.Call(&Component::Start, "Start");
            }
        }
    });
    if (anyStarted && _runningStages == 0) {
        std::erase_if(_unstarted, [](const Component* component) { return component->_started; });
    }
}

void Scene::RunUpdate() {
    StartDueComponents();
    RunStage(_updating, [](Component& component) {
        // A component joins this list together with _unstarted, so it can be here before its start
        // is due. Once started, it gets its first Update in the same RunUpdate.
        if (component._started) {
            component.Call(&Component::Update, "Update");
        }
    });
}

void Scene::RunFixedUpdate() {
    RunStage(_fixedUpdating, [](Component& component) {
        if (component._started) {
            component.Call(&Component::FixedUpdate, "FixedUpdate");
        }
    });
    // The trigger step counts as a running stage too, so whatever is destroyed during it stays in
    // the lists until the step is over.
    ++_runningStages;
    _triggers.Step();
    --_runningStages;
    RemoveDestroyed();
}

void Scene::RunLateUpdate() {
    RunStage(_lateUpdating, [](Component& component) {
        if (component._started) {
            component.Call(&Component::LateUpdate, "LateUpdate");
        }
    });
}

void Scene::DestroyAll() {
    // Never cleared, so CreateObject throws from here on and _objects cannot grow during the loop
    // below.
    _closing = true;
    // Holds back the sweep, so that destroying an object does not shift the entries under the
    // index.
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

void Scene::NoteDestroyed(const Component& component) {
    _sweepUnstarted = _sweepUnstarted || !component._started;
    // Tests the same callback flags as TakeInJoining, so a list the component's type never joins
    // is not swept on its account.
    _sweepUpdating = _sweepUpdating || component._callbacks.update;
    _sweepFixedUpdating = _sweepFixedUpdating || component._callbacks.fixedUpdate;
    _sweepLateUpdating = _sweepLateUpdating || component._callbacks.lateUpdate;
}

void Scene::RemoveDestroyed() {
    if (_runningStages > 0) {
        return;
    }
    // Components first: they live inside their objects.
    const auto sweep = [](std::vector<Component*>& members, bool& due) {
        if (due) {
            std::erase_if(members, [](const Component* component) { return component->_destroyed; });
            due = false;
        }
    };
    // Components still joining have not started, so they share the flag of _unstarted. This has to
    // come before the sweep of _unstarted, which clears that flag.
    if (_sweepUnstarted) {
        std::erase_if(_joining, [](const Component* component) { return component->_destroyed; });
    }
    sweep(_unstarted, _sweepUnstarted);
    sweep(_updating, _sweepUpdating);
    sweep(_fixedUpdating, _sweepFixedUpdating);
    sweep(_lateUpdating, _sweepLateUpdating);
    if (_destroyedCount > 0) {
        std::erase_if(_objects, [](const auto& object) { return object->IsDestroyed(); });
        // The destroyed objects have just left _objects, so ObjectCount must no longer subtract
        // them.
        _destroyedCount = 0;
    }
}

}  // namespace Torvane::Engine
