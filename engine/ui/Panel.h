#pragma once

#include "engine/core/Loop.h"
#include "engine/core/Scheduler.h"
#include "engine/ui/Element.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/LayoutEngine.h"

#include <memory>
#include <vector>

namespace Torvane::Engine::UI {

class FontMetrics;
class ScrollView;
class StyleSheet;
class TextField;

// The surface a scene's UI documents live on, in phone pixels: 1080 × 1920, portrait, shown on
// the screen with its aspect kept. Documents are children of the root in creation order, so later
// ones draw on top and take the pointer first. Once a frame, in the loop's Ui stage, the panel runs
// the element scheduler, the style pass, transitions and layout.
class Panel {
public:
    static constexpr float kWidth = 1080;
    static constexpr float kHeight = 1920;
    // A pointer that moves this far (panel pixels) from where it went down is dragging, not clicking.
    static constexpr float kDragThreshold = 20;
    // Geometry handlers that restyle are answered in the same update, this many times at most.
    static constexpr int kMaxPassesPerUpdate = 4;

    explicit Panel(Loop& loop = Loop::Current(), FontMetrics* fonts = nullptr);
    ~Panel();
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;

    Element& Root() { return *_root; }
    // Sheets that apply to every document (the base sheet of the controls).
    void AddStyleSheet(std::shared_ptr<const StyleSheet> sheet) { _root->AddStyleSheet(std::move(sheet)); }

    // Adds a document's root; documents stack by `order` (their creation order), later on top,
    // under anything else added to the root (menus).
    void AddDocument(const std::shared_ptr<Element>& documentRoot, std::uint64_t order);

    // What the loop runs each frame; tests may call it to see a change at once.
    void Update();
    // Styles and layout only, without advancing time.
    void Refresh();
    // Nothing is animating, scheduled, or waiting to be styled or laid out; the endless motion of
    // elements that loop for ever does not count.
    bool IsIdle() const;

    // Input from the backend or the driver, in screen pixels.
    void PointerDown(Point screen, int pointerId = 0);
    void PointerMove(Point screen, int pointerId = 0);
    void PointerUp(Point screen, int pointerId = 0);
    // A wheel or trackpad scroll over the element at `screen`, in panel pixels.
    void Scroll(Point screen, Point delta);
    // Typing goes to the focused text field.
    void InputText(std::string_view text);
    void Backspace();

    // The topmost element at a panel point that takes the pointer, or null.
    Element* Pick(Point panel);

    Point ScreenToPanel(Point screen) const;
    Point PanelToScreen(Point panel) const;
    // The device's safe area (kept with y from the bottom of the screen) as a panel rectangle,
    // within the panel.
    Rect SafeArea() const;

    TextField* FocusedElement() const { return _focused; }
    void SetFocus(TextField* field);

    Scheduler& GetScheduler() { return _scheduler; }
    // For the actions of elements that loop for ever.
    Scheduler& GetLoopScheduler() { return _loopScheduler; }
    double Now() const;

private:
    friend class Element;

    struct Transform {
        float scaleX = 1;
        float scaleY = 1;
        float x = 0;
        float y = 0;
    };

    void RunPasses();
    Element* PickIn(Element& element, const Transform& parent, Point point, const Rect& clip);
    template <class E>
    void Dispatch(Element& target, E& event);
    // A pointer event of kind E at `point`, dispatched to `target`.
    template <class E>
    void DispatchPointer(Element& target, Point point, int pointerId);
    void OnElementLeaving(Element& element);
    ScrollView* ScrollViewAround(Element* element) const;
    // The scroll view a drag that first went (dx, dy) moves: the innermost from `innermost` out
    // that scrolls that way, so a swipe up over a sideways strip scrolls the page around it.
    static ScrollView& ScrollViewAlong(ScrollView& innermost, float dx, float dy);
    float ScreenScale() const;
    Point ScreenOrigin() const;

    Loop& _loop;
    FontMetrics& _fonts;
    Scheduler _scheduler;
    Scheduler _loopScheduler;
    LayoutEngine _layout;
    std::shared_ptr<Element> _root;
    std::vector<std::shared_ptr<Element>> _animated;
    std::vector<LayoutEngine::GeometryChange> _geometryChanges;
    Loop::Hook _hook;

    // The one pointer being followed, from down to up.
    struct Press {
        std::shared_ptr<Element> element;
        Point start;
        bool dragging = false;
        std::shared_ptr<Element> scroll;
        int pointerId = 0;
    };
    std::optional<Press> _press;
    // Weak: a closed screen frees its document while the panel still lists it.
    std::vector<std::pair<std::weak_ptr<const Element>, std::uint64_t>> _documents;
    TextField* _focused = nullptr;
};

}  // namespace Torvane::Engine::UI
