#pragma once

#include "engine/core/Event.h"

#include <memory>

namespace Torvane::Data {

// The latest record of one kind as the server last sent it, with the event that tells every open
// view about a new one. Nothing until the first reply. Every Set raises the event, changed or not.
template <class T>
class CachedRecord {
public:
    using Pointer = std::shared_ptr<const T>;

    const Pointer& Get() const { return _value; }

    // Stores the record, then calls the handlers in the order they subscribed; a handler that
    // throws stops the rest and the error reaches the caller.
    void Set(Pointer value) {
        _value = std::move(value);
        OnChanged.Raise(_value);
    }

    // Forgets the record without telling anyone: for a logout, whose scene change takes every view
    // of the record away.
    void Clear() { _value.reset(); }

    Engine::Event<const Pointer&> OnChanged;

private:
    Pointer _value;
};

}  // namespace Torvane::Data
