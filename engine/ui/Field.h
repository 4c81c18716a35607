#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Element.h"

#include <functional>
#include <string_view>
#include <utility>

namespace Torvane::Engine::UI {

// A control that holds a value. Setting a different value raises value-changed; setting the same
// one raises nothing.
template <class T>
class Field : public Element {
public:
    const T& Value() const { return _value; }
    void SetValue(T value) {
        if (value == _value) {
            return;
        }
        ChangeEvent<T> event;
        event.target = this;
        event.currentTarget = this;
        event.previousValue = std::exchange(_value, std::move(value));
        event.newValue = _value;
        OnValueSet();
        _valueChanged.Raise(event);
    }
    // For code that restores a value without telling the handlers.
    void SetValueWithoutNotify(T value) {
        _value = std::move(value);
        OnValueSet();
    }

    [[nodiscard]] Subscription SubscribeValueChanged(std::function<void(ChangeEvent<T>&)> handler) {
        return _valueChanged.Subscribe(std::move(handler));
    }
    // Kept as long as the element.
    void RegisterValueChangedCallback(std::function<void(ChangeEvent<T>&)> handler) {
        _keptValueHandlers.push_back(SubscribeValueChanged(std::move(handler)));
    }

protected:
    explicit Field(std::string_view type, T value = T{}) : Element(type), _value(std::move(value)) {}
    // The control shows the value it now holds.
    virtual void OnValueSet() {}

private:
    T _value;
    Event<ChangeEvent<T>&> _valueChanged;
    std::vector<Subscription> _keptValueHandlers;
};

}  // namespace Torvane::Engine::UI
