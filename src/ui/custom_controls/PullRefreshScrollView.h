#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/ScrollView.h"

#include <functional>
#include <memory>

namespace Torvane::UI::CustomControls {

// Pull-to-refresh and load-more on a scroll view: when the finger lifts after the list was
// pulled past its top by more than the safe offset, OnRefresh runs; pulled past its end, OnLoad.
// At most one of them per release, refresh first. A list scrolling both ways does neither.
class PullRefreshScrollView {
public:
    static constexpr int kDefaultSafeOffset = 10;

    explicit PullRefreshScrollView(std::shared_ptr<Engine::UI::ScrollView> scrollView,
                                   int safeOffset = kDefaultSafeOffset);
    PullRefreshScrollView(const PullRefreshScrollView&) = delete;
    PullRefreshScrollView& operator=(const PullRefreshScrollView&) = delete;

    // Each is skipped while empty.
    std::function<void()> OnRefresh;
    std::function<void()> OnLoad;

    // The size of the laid-out direct children of the content container, stacked the way the
    // list scrolls.
    Engine::UI::Size GetScrollViewSize() const;

    Engine::UI::ScrollView& View() const { return *_scrollView; }

private:
    void OnPointerReleased();

    std::shared_ptr<Engine::UI::ScrollView> _scrollView;
    int _safeOffset;
    Engine::Subscription _released;
};

}  // namespace Torvane::UI::CustomControls
