#pragma once

#include <stdexcept>
#include <string>

namespace Torvane::Engine {

// The one object of its kind the process uses while it lives: the program makes it at start,
// a test makes a fresh one per case. `T::kKindName` names the kind in error messages.
template <class T>
class ScopedInstance {
public:
    static T& Current() {
        if (_current == nullptr) {
            throw std::logic_error(std::string("no ") + T::kKindName + " exists; create one first");
        }
        return static_cast<T&>(*_current);
    }
    static bool Exists() { return _current != nullptr; }

    ScopedInstance(const ScopedInstance&) = delete;
    ScopedInstance& operator=(const ScopedInstance&) = delete;

protected:
    ScopedInstance() {
        if (_current != nullptr) {
            throw std::logic_error(std::string("a ") + T::kKindName + " already exists; there is one at a time");
        }
        // Kept as the base: the derived object is not built yet, so it may not be cast to here.
        _current = this;
    }
    ~ScopedInstance() { _current = nullptr; }

private:
    static inline ScopedInstance* _current = nullptr;
};

}  // namespace Torvane::Engine
