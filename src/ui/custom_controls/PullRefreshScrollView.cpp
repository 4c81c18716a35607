/*
 * Decides on each pointer release whether a scroll view was pulled far enough to refresh or to
 * load more. The subscription made in the constructor leads to OnPointerReleased, which compares
 * the scroll offset with the safe offset and with the end computed from the children's sizes.
 * Nothing is remembered between releases.
 */
#include "src/ui/custom_controls/PullRefreshScrollView.h"

#include <algorithm>

namespace Torvane::UI::CustomControls {

using namespace Engine::UI;

PullRefreshScrollView::PullRefreshScrollView(std::shared_ptr<Engine::UI::ScrollView> scrollView, int safeOffset)
    : _scrollView(std::move(scrollView)), _safeOffset(safeOffset) {
    // The handler captures this, so the object has to stay at one address.
    _released = _scrollView->PointerReleased().Subscribe([this] { OnPointerReleased(); });
}

Size PullRefreshScrollView::GetScrollViewSize() const {
    Size size;
    for (const auto& child : _scrollView->ContentContainer().Children()) {
        const Engine::Rect& box = child->LayoutRect();
        switch (_scrollView->Mode()) {
            case ScrollViewMode::Vertical:
                // Sizes add up along the scroll direction and the largest counts across it:
                // children of 100 by 40 and 120 by 50 give 120 by 90.
                size.width = std::max(size.width, box.width);
                size.height += box.height;
                break;
            case ScrollViewMode::Horizontal:
                size.width += box.width;
                size.height = std::max(size.height, box.height);
                break;
            case ScrollViewMode::VerticalAndHorizontal:
                size.width += box.width;
                size.height += box.height;
                break;
        }
    }
    return size;
}

void PullRefreshScrollView::OnPointerReleased() {
    const Size content = GetScrollViewSize();
    const Point offset = _scrollView->ScrollOffset();
    const Engine::Rect& view = _scrollView->LayoutRect();
    float position = 0;
    float end = 0;
    switch (_scrollView->Mode()) {
        case ScrollViewMode::Vertical:
            position = offset.y;
            // The largest offset that still shows content: 1000 high in a view of 600 gives 400,
            // so 401 loads and 400 does not.
            end = content.height - view.height;
            break;
        case ScrollViewMode::Horizontal:
            position = offset.x;
            end = content.width - view.width;
            break;
        case ScrollViewMode::VerticalAndHorizontal: return;
    }
    // A list shorter than its view has a negative end, so every release that does not refresh loads.
    if (position < -static_cast<float>(_safeOffset)) {
        if (OnRefresh) {
            OnRefresh();
        }
    } else if (position > end) {
        if (OnLoad) {
            OnLoad();
        }
    }
}

}  // namespace Torvane::UI::CustomControls
