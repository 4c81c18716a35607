#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Element.h"
#include "engine/ui/Viewport.h"

#include <memory>

namespace Torvane::Engine::UI {

enum class ScrollViewMode : std::uint8_t { Vertical, Horizontal, VerticalAndHorizontal };

// A viewport over a content container that a drag scrolls. While the pointer is down the offset
// follows the drag, past either end too; after the release it springs back into range.
// Children added to the scroll view go into the content container.
class ScrollView : public Element, public Viewport {
public:
    static constexpr std::string_view kTypeName = "ScrollView";
    // How fast a pulled offset returns: the gap shrinks by e every this many seconds.
    static constexpr double kSpringTime = 0.08;

    explicit ScrollView(ScrollViewMode mode = ScrollViewMode::Vertical);

    Element& ContentContainer() override { return *_content; }
    ScrollViewMode Mode() const { return _mode; }
    void SetMode(ScrollViewMode mode);

    Point ScrollOffset() const override { return _offset; }
    // Moves the content, kept within range.
    void SetScrollOffset(Point offset);
    void ScrollBy(Point delta) { SetScrollOffset({_offset.x + delta.x, _offset.y + delta.y}); }
    // The largest offset that keeps content in view (0 when the content fits).
    Point MaxScrollOffset() const;
    bool IsDragging() const { return _dragging; }

    // Raised when the pointer that dragged or touched the view lifts, before the offset springs back.
    Event<>& PointerReleased() { return _released; }

    // Panel side: a drag began on or inside the view, moved, ended.
    void BeginDrag();
    void DragBy(Point delta);
    void EndDrag();
    // Layout side: a vertical view gives the content the window's width, a horizontal one its
    // height; the content is as large as it measures along the axes that scroll.
    Viewport* AsViewport() override { return this; }
    Size ContentSize(Size window, const std::function<Size(float)>& measure) const override;
    void SetExtents(Size window, Size content) override;
    bool ScrollsHorizontally() const { return _mode != ScrollViewMode::Vertical; }
    bool ScrollsVertically() const { return _mode != ScrollViewMode::Horizontal; }

private:
    Point Clamped(Point offset) const;
    void Apply(Point offset);
    void SpringStep();

    ScrollViewMode _mode;
    std::shared_ptr<Element> _content;
    Point _offset;
    Point _dragStart;
    Size _viewport;
    Size _contentSize;
    bool _dragging = false;
    ScheduledAction _spring;
    Event<> _released;
};

}  // namespace Torvane::Engine::UI
