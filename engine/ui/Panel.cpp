/*
 * Drives a UI tree through each frame and turns screen input into events on it. A frame goes from
 * due scheduled actions to transitions, then to style and layout passes with their geometry
 * events, and last to the transition-end events. Pointer input is mapped to panel pixels, picked
 * against the laid-out tree and raised from the hit element up through its parents. A press is
 * remembered from down to up and decides between a click and a scroll drag. Handlers may change
 * the tree, so elements are held by shared pointer while events are raised on them.
 */
#include "engine/ui/Panel.h"

#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/StyleResolver.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Transitions.h"

#include <algorithm>
#include <cmath>

namespace Torvane::Engine::UI {

namespace {

// A failing handler is logged and the frame goes on, as for components and timers.
template <class E>
void RaiseLogged(Element& element, E& event) {
    try {
        element.Raise(event);
    } catch (const std::exception& error) {
        Log::Error("error in a UI event handler of " + element.Type() + " '" + element.Name() + "': " + error.what());
    }
}

}  // namespace

Panel::Panel(Loop& loop, FontMetrics* fonts)
    : _loop(loop),
      _fonts(fonts != nullptr ? *fonts : FontMetrics::Default()),
      _scheduler(loop.GetTime()),
      _loopScheduler(loop.GetTime()),
      _layout(_fonts),
      _root(std::make_shared<Element>()) {
    _root->AddToClassList("panel-root");
    // Empty parts of the panel take no pointer.
    _root->Style().SetPickingMode(PickingMode::Ignore);
    // The root keeps this fixed size whatever the screen measures; ScreenToPanel and PanelToScreen
    // carry the scaling, so layout works in panel pixels alone.
    _root->Style().SetWidth(Length::Pixels(kWidth));
    _root->Style().SetHeight(Length::Pixels(kHeight));
    _root->SetPanel(this);
    _hook = loop.AddHook(FrameStage::Ui, [this] { Update(); });
}

Panel::~Panel() {
    // The hook goes first so that no Update can reach a panel being torn down. The root is
    // detached in the body, while the schedulers, which are members, still exist.
    _hook.Reset();
    _press.reset();
    _root->SetPanel(nullptr);  // cancels what every element scheduled here
}

double Panel::Now() const { return _loop.GetTime().RealTime(); }

// Drops entries whose document has died or is no longer a direct child of the root, then walks the
// children to find the slot. With documents of order 1 and 3 followed by a menu, order 2 stops at
// the second child and goes in at index 1. An equal order goes after the one already there.
void Panel::AddDocument(const std::shared_ptr<Element>& documentRoot, std::uint64_t order) {
    std::erase_if(_documents, [&](const auto& entry) {
        const auto document = entry.first.lock();
        return !document || document->_parent != _root.get();
    });
    int index = 0;
    for (const auto& child : _root->_children) {
        const auto found = std::find_if(_documents.begin(), _documents.end(),
                                        [&](const auto& entry) { return entry.first.lock() == child; });
        // A child that is not a listed document ends the walk too, which keeps documents below
        // menus.
        if (found == _documents.end() || found->second > order) {
            break;
        }
        ++index;
    }
    _documents.emplace_back(documentRoot, order);
    _root->Insert(index, documentRoot);
}

void Panel::Update() {
    // Actions run before the passes, so what they change is styled and laid out in the same frame.
    _scheduler.RunDue();
    _loopScheduler.RunDue();
    std::vector<std::pair<std::shared_ptr<Element>, Transitions::Ended>> ended;
    const double now = Now();
    std::vector<Transitions::Ended> arrived;
    // Advances each running transition and drops elements that left the panel or have nothing left
    // to run. Ends are only collected here: a handler run inside erase_if could change _animated
    // under it.
    std::erase_if(_animated, [&](const std::shared_ptr<Element>& element) {
        if (element->_panel != this || !element->_transitions) {
            return true;
        }
        arrived.clear();
        if (element->_transitions->Advance(element->_computed, now, arrived)) {
            element->MarkLayoutDirty();
        }
        for (const auto& end : arrived) {
            ended.emplace_back(element, end);
        }
        return !element->_transitions->IsRunning();
    });
    RunPasses();
    // Raised after the passes, so handlers see the styles and layout of the arrived values. What
    // they change in turn waits for the next Update or Refresh.
    for (auto& [element, end] : ended) {
        // An earlier handler in this loop may have removed the element.
        if (element->_panel != this) {
            continue;
        }
        TransitionEndEvent event;
        event.target = element.get();
        event.property = end.property;
        event.elapsedSeconds = end.elapsedSeconds;
        RaiseLogged(*element, event);
    }
}

void Panel::Refresh() { RunPasses(); }

// Style runs before layout because new styles can dirty the layout. Geometry handlers may dirty
// either again, which starts another pass; whatever is still dirty after the last permitted pass
// stays marked for the next call.
void Panel::RunPasses() {
    for (int pass = 0; pass < kMaxPassesPerUpdate; ++pass) {
        if (_root->_styleDirty || _root->_styleDirtyBelow) {
            StyleResolver(Now(), _animated).Run(*_root);
        }
        if (_root->_layout.dirty) {
            _layout.Run(*_root, {0, 0, kWidth, kHeight}, _geometryChanges);
        }
        if (_geometryChanges.empty()) {
            return;
        }
        std::vector<LayoutEngine::GeometryChange> changes;
        // The list is taken out of the member because a handler may call Refresh, which would
        // refill _geometryChanges during the loop.
        changes.swap(_geometryChanges);
        for (const auto& change : changes) {
            if (change.element->_panel != this) {
                continue;
            }
            GeometryChangedEvent event;
            event.target = change.element.get();
            event.oldRect = change.oldRect;
            // Read now rather than when the change was recorded, so it reflects any layout an
            // earlier handler forced.
            event.newRect = change.element->LayoutRect();
            RaiseLogged(*change.element, event);
        }
        // The buffer goes back for the next pass, unless a handler's own pass has filled another.
        changes.clear();
        if (_geometryChanges.empty()) {
            _geometryChanges.swap(changes);
        }
        if (!_root->_layout.dirty && !_root->_styleDirty && !_root->_styleDirtyBelow) {
            return;
        }
    }
}

// _loopScheduler is not asked, so actions waiting there do not hold idleness back.
bool Panel::IsIdle() const {
    const bool animating = std::any_of(_animated.begin(), _animated.end(), [](const std::shared_ptr<Element>& element) {
        return !element->LoopsForever();
    });
    return !animating && _scheduler.PendingCount() == 0 && !_root->_layout.dirty && !_root->_styleDirty &&
           !_root->_styleDirtyBelow;
}

// Works on the rectangles of the last layout; the input methods call Refresh first where the tree
// may have changed.
Element* Panel::Pick(Point point) {
    if (!Contains({0, 0, kWidth, kHeight}, point)) {
        return nullptr;
    }
    return PickIn(*_root, {}, point, {0, 0, kWidth, kHeight});
}

// Goes depth first with the last child first, since later children are drawn on top. An element
// that takes no pointer itself still lets its children be hit. Children may also be hit outside
// their parent's box, unless the parent hides its overflow.
Element* Panel::PickIn(Element& element, const Transform& parent, Point point, const Rect& clip) {
    const auto& style = element.ResolvedStyle();
    if (!style.IsDisplayed()) {
        return nullptr;  // nor anything inside it
    }
    const Rect& box = element.LayoutRect();
    const float cx = box.width / 2;
    const float cy = box.height / 2;
    // Scaling keeps the centre of the box in place. A box at x 100, 200 wide and scaled by 0.5
    // starts at 100 + 100 - 50 = 150 and ends at 250, still centred on 200. Percentage
    // translations resolve against the element's own size.
    const float originX = box.x + style.translate.x.Resolve(box.width) + cx - style.scale.x * cx;
    const float originY = box.y + style.translate.y.Resolve(box.height) + cy - style.scale.y * cy;
    const Transform own{parent.scaleX * style.scale.x, parent.scaleY * style.scale.y,
                        parent.x + parent.scaleX * originX, parent.y + parent.scaleY * originY};
    const Rect world{own.x, own.y, box.width * own.scaleX, box.height * own.scaleY};
    // Only the children get the narrowed clip; the element itself is tested against the clip it
    // was given and its own box.
    const Rect childClip = style.overflow == Overflow::Hidden ? Intersect(clip, world) : clip;
    const auto& children = element._children;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (Element* hit = PickIn(**it, own, point, childClip)) {
            return hit;
        }
    }
    const bool takesPointer = style.visibility == Visibility::Visible && style.pickingMode == PickingMode::Position;
    return takesPointer && Contains(clip, point) && Contains(world, point) ? &element : nullptr;
}

template <class E>
void Panel::Dispatch(Element& target, E& event) {
    // The path is fixed before any handler runs, and kept alive while they change the tree.
    std::vector<std::shared_ptr<Element>> path;
    for (Element* element = &target; element != nullptr; element = element->Parent()) {
        path.push_back(element->shared_from_this());
    }
    // The target stays the element that was hit while the event climbs to the root. Stopping
    // propagation is looked at after an element's Raise returns, so it ends the climb there.
    event.target = &target;
    for (const auto& element : path) {
        RaiseLogged(*element, event);
        if (event.propagationStopped) {
            break;
        }
    }
}

template <class E>
void Panel::DispatchPointer(Element& target, Point point, int pointerId) {
    E event;
    event.position = point;
    event.pointerId = pointerId;
    Dispatch(target, event);
}

void Panel::PointerDown(Point screen, int pointerId) {
    // Picking needs current rectangles, for instance after a handler changed the tree since the
    // last frame.
    Refresh();
    const Point point = ScreenToPanel(screen);
    Element* target = Pick(point);
    // A press on anything but the focused field, empty space included, takes the focus away.
    if (_focused != nullptr && target != _focused) {
        SetFocus(nullptr);
    }
    Press press;
    press.start = point;
    press.pointerId = pointerId;
    if (target != nullptr) {
        press.element = target->shared_from_this();
        if (auto* scroll = ScrollViewAround(target)) {
            press.scroll = scroll->shared_from_this();
        }
    }
    // Stored before the event is raised: if a handler removes the pressed element,
    // OnElementLeaving must find the press to clear it.
    _press = std::move(press);
    if (target != nullptr) {
        DispatchPointer<PointerDownEvent>(*target, point, pointerId);
    }
}

void Panel::PointerMove(Point screen, int pointerId) {
    const Point point = ScreenToPanel(screen);
    Element* target = nullptr;
    if (_press) {
        const float dx = point.x - _press->start.x;
        const float dy = point.y - _press->start.y;
        // Once set, dragging stays set until release, even if the pointer returns to its start. A
        // move of (12, 16) is exactly 20 long and does not count yet; (15, 16), about 21.9, does.
        if (!_press->dragging && std::hypot(dx, dy) > kDragThreshold) {
            _press->dragging = true;
            if (_press->scroll) {
                // The direction at this moment chooses the scroll view for the rest of the
                // gesture.
                ScrollView& scroll = ScrollViewAlong(static_cast<ScrollView&>(*_press->scroll), dx, dy);
                _press->scroll = scroll.shared_from_this();
                scroll.BeginDrag();
            }
        }
        if (_press->dragging && _press->scroll) {
            // The distance is the total from where the pointer went down, not the step since the
            // last move, as DragBy expects.
            static_cast<ScrollView&>(*_press->scroll).DragBy({dx, dy});
        }
        target = _press->element.get();  // the pressed element follows its pointer
    } else {
        Refresh();
        target = Pick(point);
    }
    if (target != nullptr) {
        DispatchPointer<PointerMoveEvent>(*target, point, pointerId);
    }
}

void Panel::PointerUp(Point screen, int pointerId) {
    const Point point = ScreenToPanel(screen);
    if (!_press) {
        Refresh();
        if (Element* target = Pick(point)) {
            DispatchPointer<PointerUpEvent>(*target, point, pointerId);
        }
        return;
    }
    // The press is taken out before handlers run, so the pointer counts as up for them. From here
    // OnElementLeaving can no longer clear it, hence the _panel checks below; the local copy keeps
    // both elements alive.
    const Press press = std::move(*_press);
    _press.reset();
    if (press.element) {
        DispatchPointer<PointerUpEvent>(*press.element, point, pointerId);
    }
    // A drag ends here and never becomes a click.
    if (press.dragging) {
        if (press.scroll && press.scroll->_panel == this) {
            static_cast<ScrollView&>(*press.scroll).EndDrag();
        }
        return;
    }
    if (press.element && press.element->_panel == this) {
        // The release handler may have moved or covered the element, so the click is granted only
        // if a fresh pick still finds the pressed one.
        Refresh();
        if (Pick(point) == press.element.get()) {
            DispatchPointer<ClickEvent>(*press.element, point, pointerId);
        }
    }
}

void Panel::Scroll(Point screen, Point delta) {
    Refresh();
    if (auto* scroll = ScrollViewAround(Pick(ScreenToPanel(screen)))) {
        scroll->ScrollBy(delta);
    }
}

void Panel::InputText(std::string_view text) {
    if (_focused != nullptr) {
        _focused->InsertText(text);
    }
}

void Panel::Backspace() {
    if (_focused != nullptr) {
        _focused->DeleteBackward();
    }
}

// Null clears the focus; a field of another panel is ignored. The old field is told before
// _focused changes and the new one after.
void Panel::SetFocus(TextField* field) {
    if (field == _focused || (field != nullptr && field->GetPanel() != this)) {
        return;
    }
    if (_focused != nullptr) {
        _focused->SetFocused(false);
    }
    _focused = field;
    if (_focused != nullptr) {
        _focused->SetFocused(true);
    }
}

// Clears the raw focus pointer and the press before they can refer to an element outside the
// panel. Losing either the pressed element or its scroll view drops the whole press, so the coming
// release yields no click.
void Panel::OnElementLeaving(Element& element) {
    if (_focused == &element) {
        _focused->SetFocused(false);
        _focused = nullptr;
    }
    if (_press && (_press->element.get() == &element || _press->scroll.get() == &element)) {
        _press.reset();
    }
}

// Equal distances count as vertical. If no view on the way out scrolls in that direction, the
// innermost one takes the drag.
ScrollView& Panel::ScrollViewAlong(ScrollView& innermost, float dx, float dy) {
    const bool sideways = std::abs(dx) > std::abs(dy);
    for (Element* element = &innermost; element != nullptr; element = element->Parent()) {
        auto* scroll = dynamic_cast<ScrollView*>(element);
        if (scroll != nullptr && (sideways ? scroll->ScrollsHorizontally() : scroll->ScrollsVertically())) {
            return *scroll;
        }
    }
    return innermost;
}

ScrollView* Panel::ScrollViewAround(Element* element) const {
    for (; element != nullptr; element = element->Parent()) {
        if (auto* scroll = dynamic_cast<ScrollView*>(element)) {
            return scroll;
        }
    }
    return nullptr;
}

// The smaller ratio fits the whole panel on the screen. A 2160 × 4800 screen gives 2 and 2.5, so
// the scale is 2 and the panel covers 2160 × 3840.
float Panel::ScreenScale() const {
    if (!Device::Exists()) {
        return 1;
    }
    const auto& device = Device::Current();
    return std::min(static_cast<float>(device.ScreenWidth()) / kWidth,
                    static_cast<float>(device.ScreenHeight()) / kHeight);
}

// Centres the panel: in the 2160 × 4800 case, (4800 - 3840) / 2 leaves a band of 480 above and
// below.
Point Panel::ScreenOrigin() const {
    if (!Device::Exists()) {
        return {};
    }
    const auto& device = Device::Current();
    const float scale = ScreenScale();
    return {(static_cast<float>(device.ScreenWidth()) - kWidth * scale) / 2,
            (static_cast<float>(device.ScreenHeight()) - kHeight * scale) / 2};
}

// A point in a letterbox band maps outside the panel, where Pick returns null: screen y 0 with
// origin 480 and scale 2 becomes -240.
Point Panel::ScreenToPanel(Point screen) const {
    const float scale = ScreenScale();
    const Point origin = ScreenOrigin();
    return {(screen.x - origin.x) / scale, (screen.y - origin.y) / scale};
}

Point Panel::PanelToScreen(Point panel) const {
    const float scale = ScreenScale();
    const Point origin = ScreenOrigin();
    return {origin.x + panel.x * scale, origin.y + panel.y * scale};
}

Rect Panel::SafeArea() const {
    if (!Device::Exists()) {
        return {0, 0, kWidth, kHeight};
    }
    const auto& device = Device::Current();
    const Rect area = device.SafeArea();
    const auto screenHeight = static_cast<float>(device.ScreenHeight());
    // Flips y, so the area's upper edge, y + height from the bottom, becomes the top. On a screen
    // 4800 high, y 100 and height 4500 give a top of 200 and a bottom of 4700.
    const Point topLeft = ScreenToPanel({area.x, screenHeight - (area.y + area.height)});
    const Point bottomRight = ScreenToPanel({area.x + area.width, screenHeight - area.y});
    // What lies outside the panel (the letterbox bands) needs no keeping clear.
    return Intersect({topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y},
                     {0, 0, kWidth, kHeight});
}

}  // namespace Torvane::Engine::UI
