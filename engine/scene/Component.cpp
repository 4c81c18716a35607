/*
 * Runs component callbacks so that a std::exception thrown by one ends in the log, with the
 * object's name, and not in the caller. Trigger contacts have their own path because their
 * callback takes the other object.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

#include <exception>
#include <string>

namespace Torvane::Engine {

void Component::Call(void (Component::*callback)(), std::string_view stage) {
    try {
        (this->*callback)();
    } catch (const std::exception& error) {
        Log::Error(std::string(stage) + " of a component of \"" + _gameObject->Name() + "\" failed: " + error.what());
    }
}

void Component::CallTriggerEnter(GameObject& other) {
    try {
        OnTriggerEnter(other);
    } catch (const std::exception& error) {
        Log::Error("OnTriggerEnter of a component of \"" + _gameObject->Name() + "\" failed: " + error.what());
    }
}

}  // namespace Torvane::Engine
