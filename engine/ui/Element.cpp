/*
 * Keeps the tree of interface elements: parents own their children through shared pointers, and
 * children point back with a raw _parent. Structural changes relink the tree, mark style and
 * layout dirty, and use SetPanel to carry a subtree into or out of a panel, which starts or
 * cancels its scheduled actions. Add, Insert, Remove and the index methods work on
 * ContentContainer, which may be another element, while HierarchyAdd and VisitDescendants work on
 * the element's direct children. Nothing is restyled or laid out here; the flags only ask for it.
 */
#include "engine/ui/Element.h"

#include "engine/ui/Panel.h"
#include "engine/ui/StyleSheet.h"
#include "engine/ui/Transitions.h"

#include <algorithm>
#include <stdexcept>

namespace Torvane::Engine::UI {

// Only the offset is taken away, not the scale: a press at x 130 on an element whose bound starts
// at 100 gives 30, even if the element is drawn at twice its size.
Point PointerEvent::LocalPosition() const {
    if (currentTarget == nullptr) {
        return position;
    }
    const Rect bound = currentTarget->WorldBound();
    return {position.x - bound.x, position.y - bound.y};
}

Element::Element() : Element(kTypeName) {}

Element::Element(std::string_view type)
    : _type(type), _inlineStyle([this](StyleProperty property) { OnInlineStyleChanged(property); }) {}

// A child can outlive its parent when someone else holds it, so its raw back pointer has to be
// cleared.
Element::~Element() {
    for (auto& child : _children) {
        child->_parent = nullptr;
    }
}

void Element::AddToClassList(std::string_view className) {
    if (className.empty() || ClassListContains(className)) {
        return;
    }
    _classes.emplace_back(className);
    MarkStyleDirty(true);
}

void Element::RemoveFromClassList(std::string_view className) {
    if (std::erase(_classes, className) > 0) {
        MarkStyleDirty(true);
    }
}

void Element::ToggleInClassList(std::string_view className) {
    EnableInClassList(className, !ClassListContains(className));
}

void Element::EnableInClassList(std::string_view className, bool enable) {
    enable ? AddToClassList(className) : RemoveFromClassList(className);
}

bool Element::ClassListContains(std::string_view className) const {
    return std::find(_classes.begin(), _classes.end(), className) != _classes.end();
}

const ComputedStyle& Element::ResolvedStyle() const {
    return _transitions && _transitions->IsRunning() ? _transitions->Current() : _computed;
}

bool Element::IsVisibleInPanel() const {
    if (_panel == nullptr) {
        return false;
    }
    // Display is not inherited, so each ancestor has to be asked. Visibility is, so the element's
    // own value is enough at the end.
    for (const Element* element = this; element != nullptr; element = element->_parent) {
        if (!element->ResolvedStyle().IsDisplayed()) {
            return false;
        }
    }
    return ResolvedStyle().visibility == Visibility::Visible;
}

void Element::AddStyleSheet(std::shared_ptr<const StyleSheet> sheet) {
    if (sheet) {
        _styleSheets.push_back(std::move(sheet));
        MarkStyleDirty(true);
    }
}

void Element::Add(std::shared_ptr<Element> child) {
    auto& content = ContentContainer();
    content.InsertPhysical(static_cast<int>(content._children.size()), std::move(child));
}

void Element::Insert(int index, std::shared_ptr<Element> child) {
    ContentContainer().InsertPhysical(index, std::move(child));
}

void Element::HierarchyAdd(std::shared_ptr<Element> child) {
    InsertPhysical(static_cast<int>(_children.size()), std::move(child));
}

// The checks come before the first change, so a refused child leaves the tree as it was. The index
// counts places as they are before the move, and one equal to the child count appends.
void Element::InsertPhysical(int index, std::shared_ptr<Element> child) {
    if (!child) {
        throw std::invalid_argument("cannot add a null element to " + _type + " '" + _name + "'");
    }
    for (const Element* ancestor = this; ancestor != nullptr; ancestor = ancestor->_parent) {
        if (ancestor == child.get()) {
            throw std::invalid_argument("cannot add element '" + child->_name + "' inside itself");
        }
    }
    if (index < 0 || index > static_cast<int>(_children.size())) {
        throw std::out_of_range("child index " + std::to_string(index) + " is outside 0.." +
                                std::to_string(_children.size()) + " of " + _type + " '" + _name + "'");
    }
    // Moving A to index 2 in A, B, C: taking A out shifts the others down, so 2 becomes 1 and the
    // result is B, A, C.
    if (child->_parent == this && IndexOf(*child) < index) {
        --index;  // it moves within this element: its own slot goes first
    }
    if (child->_parent != nullptr) {
        // Detach rather than Remove, which would set the panel to null and cancel the child's
        // scheduled actions.
        child->_parent->Detach(*child);
    }
    child->_parent = this;
    Element& added = *child;
    _children.insert(_children.begin() + index, std::move(child));
    // Moving within one panel keeps the element's scheduled actions.
    added.SetPanel(_panel);
    added.MarkStyleDirty(true);
    added.MarkLayoutDirty();
    MarkLayoutDirty();
}

// Only unlinks: the child still has its panel, so the caller must either place it elsewhere or
// call SetPanel(nullptr).
void Element::Detach(Element& child) {
    auto found = std::find_if(_children.begin(), _children.end(), [&](const auto& c) { return c.get() == &child; });
    if (found == _children.end()) {
        return;
    }
    auto keep = std::move(*found);  // alive until it is out of the tree
    _children.erase(found);
    keep->_parent = nullptr;
    MarkLayoutDirty();
}

void Element::Remove(const Element& child) {
    auto& content = ContentContainer();
    if (child._parent != &content) {
        throw std::invalid_argument("element '" + child._name + "' is not a child of " + _type + " '" + _name + "'");
    }
    // The child list may hold the last reference, so this one keeps the child alive through
    // SetPanel.
    auto keep = child.shared_from_this();
    content.Detach(const_cast<Element&>(child));
    const_cast<Element&>(child).SetPanel(nullptr);
}

void Element::RemoveAt(int index) {
    auto child = ChildAt(index);
    Remove(*child);
}

void Element::Clear() {
    auto& content = ContentContainer();
    // The list is emptied before the children are told, so hooks that SetPanel runs find no
    // children here.
    auto children = std::move(content._children);
    content._children.clear();
    for (auto& child : children) {
        child->_parent = nullptr;
        child->SetPanel(nullptr);
    }
    content.MarkLayoutDirty();
}

int Element::IndexOf(const Element& child) const {
    const auto& children = ContentContainer()._children;
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (children[i].get() == &child) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int Element::ChildCount() const { return static_cast<int>(ContentContainer()._children.size()); }

std::shared_ptr<Element> Element::ChildAt(int index) const {
    const auto& children = ContentContainer()._children;
    if (index < 0 || index >= static_cast<int>(children.size())) {
        throw std::out_of_range("child index " + std::to_string(index) + " is outside the " +
                                std::to_string(children.size()) + " children of " + _type + " '" + _name + "'");
    }
    return children[index];
}

const std::vector<std::shared_ptr<Element>>& Element::Children() const { return ContentContainer()._children; }

void Element::RemoveFromHierarchy() {
    if (_parent != nullptr) {
        auto keep = shared_from_this();
        _parent->Detach(*this);
        SetPanel(nullptr);
    }
}

void Element::VisitDescendants(const std::function<bool(Element&)>& visit) const {
    // Explicit stack: deep trees do not deepen the call stack, and visiting may stop early.
    std::vector<Element*> stack;
    // Pushed in reverse so that the first child is popped first: parents come before their
    // children, siblings in order, and the starting element is left out.
    for (auto it = _children.rbegin(); it != _children.rend(); ++it) {
        stack.push_back(it->get());
    }
    while (!stack.empty()) {
        Element* element = stack.back();
        stack.pop_back();
        // The stack holds raw pointers. This reference covers the element being visited, whose
        // children are read after visit returns; visit must not destroy elements that are still
        // waiting.
        auto keep = element->shared_from_this();
        if (!visit(*element)) {
            return;
        }
        for (auto it = element->_children.rbegin(); it != element->_children.rend(); ++it) {
            stack.push_back(it->get());
        }
    }
}

std::vector<std::shared_ptr<Element>> Element::Query(const ElementFilter& filter) const {
    std::vector<std::shared_ptr<Element>> found;
    VisitDescendants([&](Element& element) {
        // An empty filter field matches everything, so an empty filter finds all descendants.
        if ((filter.name.empty() || element._name == filter.name) &&
            (filter.type.empty() || element._type == filter.type) &&
            (filter.className.empty() || element.ClassListContains(filter.className))) {
            found.push_back(element.shared_from_this());
        }
        return true;
    });
    return found;
}

ScheduledAction Element::Schedule(std::function<void()> action, double delayMs) {
    auto state = std::make_shared<ScheduledAction::State>();
    state->action = std::move(action);
    state->delaySeconds = delayMs / 1000.0;
    StartAction(state);
    return ScheduledAction(state);
}

ScheduledAction Element::ScheduleEvery(std::function<void()> action, double intervalMs, double delayMs) {
    auto state = std::make_shared<ScheduledAction::State>();
    state->action = std::move(action);
    state->delaySeconds = delayMs / 1000.0;
    state->intervalSeconds = intervalMs / 1000.0;
    state->repeating = true;
    StartAction(state);
    return ScheduledAction(state);
}

// Outside a panel the action only waits, so a delay of 500 ms counts from the moment the element
// enters one, not from the call to Schedule.
void Element::StartAction(const std::shared_ptr<ScheduledAction::State>& state) {
    if (_panel == nullptr) {
        _pendingActions.push_back(state);  // starts when the element enters a panel
        return;
    }
    if (!_panelLife) {
        _panelLife = std::make_unique<CancelSource>();  // most elements never schedule anything
    }
    auto& scheduler = _loopsForever ? _panel->GetLoopScheduler() : _panel->GetScheduler();
    // The token ties the timer to this stay in the panel: SetPanel cancels _panelLife and with it
    // all that was scheduled under it.
    const auto owner = _panelLife->Token();
    state->started = true;
    // The action is moved into the scheduler, so a state can be started only once.
    state->timer = state->repeating
                       ? scheduler.Every(state->intervalSeconds, std::move(state->action), state->delaySeconds,
                                         TimeKind::Real, owner)
                       : scheduler.After(state->delaySeconds, std::move(state->action), TimeKind::Real, owner);
}

void Element::StartPendingActions() {
    auto pending = std::move(_pendingActions);
    _pendingActions.clear();
    for (auto& state : pending) {
        if (!state->cancelled) {
            StartAction(state);
        }
    }
}

// Leaving comes first, while _panel still names the old panel, so the detach hook can use it.
// Children follow after the new panel is set. The attach hook runs last, when the subtree is
// already in the panel; on the way out a parent's hook runs before those of its children.
void Element::SetPanel(Panel* panel) {
    if (_panel == panel) {
        return;
    }
    if (_panel != nullptr) {
        if (_panelLife) {
            _panelLife->Cancel();  // what it scheduled there never runs
            _panelLife.reset();
        }
        _pendingActions.clear();
        _panel->OnElementLeaving(*this);
        OnDetachedFromPanel();
    }
    _panel = panel;
    if (_panel != nullptr && !_pendingActions.empty()) {
        StartPendingActions();
    }
    _styled = false;  // a new panel is a new context: no transition from the old look
    _transitions.reset();
    for (auto& child : _children) {
        child->SetPanel(panel);
    }
    if (_panel != nullptr) {
        OnAttachedToPanel();
    }
}

// Maps the local origin up through the parents, while the size only gathers scales. For x 10,
// width 100, scale 2 and no translation, the left edge is 10 + 50 + 2 * (0 - 50) = -40 and the
// width 200, so the centre stays at 60. Rotation is left out.
Rect Element::WorldBound() const {
    // Walk up composing each level's offset and scale (about the element's centre).
    float scaleX = 1;
    float scaleY = 1;
    float x = 0;
    float y = 0;
    Size size{_layout.rect.width, _layout.rect.height};
    for (const Element* element = this; element != nullptr; element = element->_parent) {
        const auto& style = element->ResolvedStyle();
        const Rect& box = element->_layout.rect;
        const float sx = style.scale.x;
        const float sy = style.scale.y;
        const float cx = box.width / 2;
        const float cy = box.height / 2;
        const float tx = style.translate.x.Resolve(box.width);
        const float ty = style.translate.y.Resolve(box.height);
        // local point p maps to box.xy + translate + c + s * (p - c) in the parent
        x = box.x + tx + cx + sx * (x - cx);
        y = box.y + ty + cy + sy * (y - cy);
        scaleX *= sx;
        scaleY *= sy;
    }
    return {x, y, size.width * scaleX, size.height * scaleY};
}

bool Element::HearsGeometryChanges() const { return _handlers && _handlers->geometryChanged.HandlerCount() > 0; }

void Element::MarkLayoutDirty() {
    // Every ancestor's content size may depend on this one. The walk goes to the top each time:
    // a hidden element stays dirty without being laid out, so a dirty ancestor proves nothing.
    for (Element* element = this; element != nullptr; element = element->_parent) {
        element->_layout.dirty = true;
        element->_layout.measured.Clear();
    }
}

// The walk stops at an ancestor already flagged, since those above it were flagged along with it.
// The descendants flag is only added to, so a narrow change after a wide one still restyles the
// subtree.
void Element::MarkStyleDirty(bool withDescendants) {
    _styleDirty = true;
    _restyleDescendants = _restyleDescendants || withDescendants;
    for (Element* element = _parent; element != nullptr && !element->_styleDirtyBelow; element = element->_parent) {
        element->_styleDirtyBelow = true;
    }
}

// An inherited property changes what descendants get through InheritFrom, so they are marked too;
// another property marks this element alone.
void Element::OnInlineStyleChanged(StyleProperty property) { MarkStyleDirty(PropertyInfo(property).inherited); }

void TextElement::SetText(std::string text) {
    // Setting the same text again costs no layout. New text can change the measured size but not
    // the style, so only layout is marked.
    if (text != _text) {
        _text = std::move(text);
        MarkLayoutDirty();
    }
}

}  // namespace Torvane::Engine::UI
