/*
 * Keeps a scroll offset over a content element and moves it by drag, by direct setting or by a
 * spring. Layout reports the sizes through SetExtents, and these bound the offset. A drag runs
 * through BeginDrag, DragBy and EndDrag and may leave the range; the spring started at the end
 * brings it back.
 */
#include "engine/ui/ScrollView.h"

#include "engine/core/Loop.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Torvane::Engine::UI {

ScrollView::ScrollView(ScrollViewMode mode) : Element(kTypeName), _mode(mode), _content(std::make_shared<Element>()) {
    AddToClassList("scroll-view");
    _content->AddToClassList("scroll-view-content");
    Style().Set(StyleProperty::Overflow, Keyword{static_cast<std::uint8_t>(Overflow::Hidden)});
    HierarchyAdd(_content);
    SetMode(mode);
}

void ScrollView::SetMode(ScrollViewMode mode) {
    _mode = mode;
    // Horizontal content runs in a row; the others stack as columns.
    _content->Style().SetFlexDirection(mode == ScrollViewMode::Horizontal ? FlexDirection::Row : FlexDirection::Column);
    // Setting the offset again clamps it to the new mode, which zeroes an axis that no longer
    // scrolls.
    SetScrollOffset(_offset);
}

Point ScrollView::MaxScrollOffset() const {
    return {std::max(0.0f, _contentSize.width - _viewport.width),
            std::max(0.0f, _contentSize.height - _viewport.height)};
}

Point ScrollView::Clamped(Point offset) const {
    const Point max = MaxScrollOffset();
    return {ScrollsHorizontally() ? std::clamp(offset.x, 0.0f, max.x) : 0.0f,
            ScrollsVertically() ? std::clamp(offset.y, 0.0f, max.y) : 0.0f};
}

void ScrollView::SetScrollOffset(Point offset) {
    // A running spring would otherwise overwrite the new offset on its next step.
    _spring.Cancel();
    Apply(Clamped(offset));
}

void ScrollView::Apply(Point offset) {
    if (offset != _offset) {
        _offset = offset;
        MarkLayoutDirty();
    }
}

void ScrollView::BeginDrag() {
    _spring.Cancel();
    _dragging = true;
    _dragStart = _offset;
}

// Measured from the offset at BeginDrag, so delta must be the whole distance dragged so far. The
// result is left unclamped to allow the pull past the ends.
void ScrollView::DragBy(Point delta) {
    if (!_dragging) {
        return;
    }
    // Dragging the content down shows what lies above: the offset falls, below zero past the top.
    Apply({ScrollsHorizontally() ? _dragStart.x - delta.x : 0.0f, ScrollsVertically() ? _dragStart.y - delta.y : 0.0f});
}

void ScrollView::EndDrag() {
    _dragging = false;
    _released.Raise();
    // Checked after the event, because a handler may already have moved the offset into range.
    if (Clamped(_offset) != _offset) {
        _spring.Cancel();
        _spring = ScheduleEvery([this] { SpringStep(); }, 0);
    }
}

// The target is computed afresh each step, so it follows content that changes size. The decay
// depends on elapsed time, not frame count: at 1/60 s keep is about 0.81, and an offset of -100
// goes to about -81.
void ScrollView::SpringStep() {
    const Point target = Clamped(_offset);
    const double dt = Loop::Exists() ? Loop::Current().GetTime().UnscaledDeltaTime() : 1.0 / 60;
    const auto keep = static_cast<float>(std::exp(-dt / kSpringTime));
    Point next{target.x + (_offset.x - target.x) * keep, target.y + (_offset.y - target.y) * keep};
    // Exponential decay only approaches its target, so the last half pixel is jumped and the
    // spring stopped.
    if (std::fabs(next.x - target.x) < 0.5f && std::fabs(next.y - target.y) < 0.5f) {
        next = target;
        _spring.Cancel();
    }
    Apply(next);
}

Size ScrollView::ContentSize(Size window, const std::function<Size(float)>& measure) const {
    constexpr float kUnbounded = std::numeric_limits<float>::infinity();
    switch (_mode) {
        case ScrollViewMode::Vertical: return {window.width, measure(window.width).height};
        case ScrollViewMode::Horizontal: return {measure(kUnbounded).width, window.height};
        case ScrollViewMode::VerticalAndHorizontal: {
            const Size measured = measure(kUnbounded);
            return {std::max(measured.width, window.width), measured.height};
        }
    }
    return window;
}

void ScrollView::SetExtents(Size window, Size content) {
    _viewport = window;
    _contentSize = content;
    // Clamping during a drag or spring would undo the pull past the end at the next layout.
    if (!_dragging && !_spring.IsActive()) {
        Apply(Clamped(_offset));  // content that shrank pulls the offset back at once
    }
}

}  // namespace Torvane::Engine::UI
