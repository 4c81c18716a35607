#pragma once

#include "engine/core/CancelToken.h"
#include "engine/core/Event.h"
#include "engine/ui/ComputedStyle.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/InlineStyle.h"
#include "engine/ui/LayoutState.h"
#include "engine/ui/ScheduledAction.h"
#include "engine/ui/UIEvents.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Torvane::Engine::UI {

class Panel;
class StyleSheet;
class Transitions;
class Viewport;

// What Query looks for; empty parts match anything.
struct ElementFilter {
    std::string_view name = {};
    std::string_view type = {};
    std::string_view className = {};
};

// A node of a UI document: a type, a name, style classes, an inline style, children and events.
// Elements are shared: whoever holds one keeps it alive, in a panel or detached.
class Element : public std::enable_shared_from_this<Element> {
public:
    static constexpr std::string_view kTypeName = "Element";

    Element();
    virtual ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    const std::string& Type() const { return _type; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Style classes, in the order they were added.
    const std::vector<std::string>& ClassList() const { return _classes; }
    void AddToClassList(std::string_view className);
    void RemoveFromClassList(std::string_view className);
    void ToggleInClassList(std::string_view className);
    void EnableInClassList(std::string_view className, bool enable);
    bool ClassListContains(std::string_view className) const;

    // The element's own style; it wins over the style sheets.
    InlineStyle& Style() { return _inlineStyle; }
    const InlineStyle& Style() const { return _inlineStyle; }
    // Target values of the last style pass (the panel runs it once a frame, and at once on request).
    const ComputedStyle& GetComputedStyle() const { return _computed; }
    // The values shown now: the computed style, or the animated values while a transition runs.
    const ComputedStyle& ResolvedStyle() const;
    void Show() { _inlineStyle.SetDisplay(Display::Flex); }
    void Hide() { _inlineStyle.SetDisplay(Display::None); }
    void SetDisplayed(bool displayed) { displayed ? Show() : Hide(); }
    // Displayed and visible here and in every ancestor, and in a panel.
    bool IsVisibleInPanel() const;

    // Sheets whose rules apply to this element and its descendants.
    void AddStyleSheet(std::shared_ptr<const StyleSheet> sheet);
    const std::vector<std::shared_ptr<const StyleSheet>>& StyleSheets() const { return _styleSheets; }

    // Children of the content container (a scroll view keeps its children in one).
    void Add(std::shared_ptr<Element> child);
    void Insert(int index, std::shared_ptr<Element> child);
    void Remove(const Element& child);
    void RemoveAt(int index);
    void Clear();
    // -1 when `child` is not a child.
    int IndexOf(const Element& child) const;
    int ChildCount() const;
    std::shared_ptr<Element> ChildAt(int index) const;
    const std::vector<std::shared_ptr<Element>>& Children() const;
    void RemoveFromHierarchy();
    virtual Element& ContentContainer() { return *this; }
    const Element& ContentContainer() const { return const_cast<Element*>(this)->ContentContainer(); }

    // The real tree, including the parts of controls.
    Element* Parent() const { return _parent; }
    const std::vector<std::shared_ptr<Element>>& HierarchyChildren() const { return _children; }

    // First descendant (depth first, in child order) with that name and C++ type.
    template <class T = Element>
    std::shared_ptr<T> Q(std::string_view name = {}, std::string_view className = {}) const {
        std::shared_ptr<T> found;
        VisitDescendants([&](Element& element) {
            if ((name.empty() || element._name == name) &&
                (className.empty() || element.ClassListContains(className))) {
                if (auto* typed = dynamic_cast<T*>(&element)) {
                    found = std::static_pointer_cast<T>(typed->shared_from_this());
                    return false;
                }
            }
            return true;
        });
        return found;
    }
    // Every descendant that passes the filter, depth first.
    std::vector<std::shared_ptr<Element>> Query(const ElementFilter& filter) const;
    template <class T>
    std::vector<std::shared_ptr<T>> Query(std::string_view name = {}, std::string_view className = {}) const {
        std::vector<std::shared_ptr<T>> found;
        VisitDescendants([&](Element& element) {
            if ((name.empty() || element._name == name) &&
                (className.empty() || element.ClassListContains(className))) {
                if (auto* typed = dynamic_cast<T*>(&element)) {
                    found.push_back(std::static_pointer_cast<T>(typed->shared_from_this()));
                }
            }
            return true;
        });
        return found;
    }
    // Calls `visit` for each descendant, depth first, until it returns false.
    void VisitDescendants(const std::function<bool(Element&)>& visit) const;

    // Events. Subscribe returns the subscription; RegisterCallback keeps it as long as the element.
    template <class E>
    [[nodiscard]] Subscription Subscribe(std::function<void(E&)> handler) {
        return EventOf<E>().Subscribe(std::move(handler));
    }
    template <class E>
    void RegisterCallback(std::function<void(E&)> handler) {
        _keptSubscriptions.push_back(Subscribe<E>(std::move(handler)));
    }
    template <class E>
    void Raise(E& event) {
        if (_handlers) {
            event.currentTarget = this;
            EventOf<E>().Raise(event);
        }
    }

    // Actions on the panel's real-time clock, on the main loop; delays in milliseconds.
    // A delay of 0 runs at the panel's next update.
    ScheduledAction Schedule(std::function<void()> action, double delayMs = 0);
    ScheduledAction ScheduleEvery(std::function<void()> action, double intervalMs, double delayMs = 0);
    // An element whose motion never ends (a heartbeat, a bobbing arrow): its transitions and the
    // actions it schedules from now on do not keep the panel from being idle.
    void SetLoopsForever(bool loops) { _loopsForever = loops; }
    bool LoopsForever() const { return _loopsForever; }

    // The laid-out box relative to the parent's top-left corner, and in panel pixels with the
    // translate and scale of this element and its ancestors.
    const Rect& LayoutRect() const { return _layout.rect; }
    Rect WorldBound() const;
    Panel* GetPanel() const { return _panel; }

    // Text to measure and draw, for the types that have one.
    virtual const std::string* MeasuredText() const { return nullptr; }
    // The size of what the element shows by itself (a picture), when it has one.
    virtual std::optional<Size> IntrinsicSize() const { return std::nullopt; }

    // The layout engine's record on this element.
    LayoutState& Layout() { return _layout; }
    // Someone subscribed to this element's geometry changes: only then are they recorded.
    bool HearsGeometryChanges() const;
    // A box that scrolls its content container gives the viewport that sizes and offsets it.
    virtual Viewport* AsViewport() { return nullptr; }

    // Layout-affecting changes call these; the panel lays out again at its next update.
    void MarkLayoutDirty();
    void MarkStyleDirty(bool withDescendants = false);

protected:
    explicit Element(std::string_view type);

    // The parts of a control, outside its content container.
    void HierarchyAdd(std::shared_ptr<Element> child);

    // Called when the element enters or leaves a live panel.
    virtual void OnAttachedToPanel() {}
    virtual void OnDetachedFromPanel() {}

private:
    friend class Panel;
    friend class StyleResolver;

    struct Handlers;

    template <class E>
    Event<E&>& EventOf();
    void InsertPhysical(int index, std::shared_ptr<Element> child);
    void Detach(Element& child);
    void SetPanel(Panel* panel);
    void StartPendingActions();
    void StartAction(const std::shared_ptr<ScheduledAction::State>& state);
    void OnInlineStyleChanged(StyleProperty property);

    std::string _type;
    std::string _name;
    std::vector<std::string> _classes;

    // What the style and layout passes read of every element they go through, side by side so
    // that a long list costs them few cache lines per row; the computed style's layout values
    // come first in it.
    bool _styled = false;
    bool _styleDirty = true;
    bool _styleDirtyBelow = false;
    bool _restyleDescendants = false;
    bool _loopsForever = false;
    Element* _parent = nullptr;
    std::vector<std::shared_ptr<Element>> _children;
    std::unique_ptr<Transitions> _transitions;
    std::unique_ptr<Handlers> _handlers;
    LayoutState _layout;
    ComputedStyle _computed;

    InlineStyle _inlineStyle;
    std::vector<std::shared_ptr<const StyleSheet>> _styleSheets;
    Panel* _panel = nullptr;
    std::unique_ptr<CancelSource> _panelLife;
    std::vector<std::shared_ptr<ScheduledAction::State>> _pendingActions;
    std::vector<Subscription> _keptSubscriptions;
};

struct Element::Handlers {
    Event<PointerDownEvent&> pointerDown;
    Event<PointerMoveEvent&> pointerMove;
    Event<PointerUpEvent&> pointerUp;
    Event<ClickEvent&> click;
    Event<TransitionEndEvent&> transitionEnd;
    Event<GeometryChangedEvent&> geometryChanged;
};

template <class E>
Event<E&>& Element::EventOf() {
    if (!_handlers) {
        _handlers = std::make_unique<Handlers>();  // most elements never get a handler
    }
    if constexpr (std::is_same_v<E, PointerDownEvent>) {
        return _handlers->pointerDown;
    } else if constexpr (std::is_same_v<E, PointerMoveEvent>) {
        return _handlers->pointerMove;
    } else if constexpr (std::is_same_v<E, PointerUpEvent>) {
        return _handlers->pointerUp;
    } else if constexpr (std::is_same_v<E, ClickEvent>) {
        return _handlers->click;
    } else if constexpr (std::is_same_v<E, TransitionEndEvent>) {
        return _handlers->transitionEnd;
    } else {
        static_assert(std::is_same_v<E, GeometryChangedEvent>, "not an element event");
        return _handlers->geometryChanged;
    }
}

// An element that shows a text: labels and buttons.
class TextElement : public Element {
public:
    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    const std::string* MeasuredText() const override { return &_text; }

protected:
    using Element::Element;

private:
    std::string _text;
};

}  // namespace Torvane::Engine::UI
