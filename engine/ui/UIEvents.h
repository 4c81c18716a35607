#pragma once

#include "engine/ui/Geometry.h"
#include "engine/ui/StyleProperty.h"

#include <string_view>

namespace Torvane::Engine::UI {

class Element;

// What every element event carries. Pointer and click events bubble from the target up to the
// panel's root; a handler stops that with StopPropagation.
struct UIEvent {
    Element* target = nullptr;
    Element* currentTarget = nullptr;
    bool propagationStopped = false;

    void StopPropagation() { propagationStopped = true; }
};

struct PointerEvent : UIEvent {
    Point position;  // panel pixels
    int pointerId = 0;

    // The position relative to the top-left corner of the element handling the event.
    Point LocalPosition() const;
};

struct PointerDownEvent : PointerEvent {};
struct PointerMoveEvent : PointerEvent {};
struct PointerUpEvent : PointerEvent {};
// Pointer down and up on the same element without a drag between.
struct ClickEvent : PointerEvent {};

// One transitioned property reached its target value.
struct TransitionEndEvent : UIEvent {
    StyleProperty property = StyleProperty::Display;
    double elapsedSeconds = 0;

    std::string_view PropertyName() const { return PropertyInfo(property).name; }
};

// The element's laid-out box changed (position relative to its parent, or size).
struct GeometryChangedEvent : UIEvent {
    Rect oldRect;
    Rect newRect;
};

template <class T>
struct ChangeEvent : UIEvent {
    T previousValue{};
    T newValue{};
};

}  // namespace Torvane::Engine::UI
