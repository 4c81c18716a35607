#pragma once

#include "engine/scene/Vector2.h"
#include "src/ui/custom_controls/TutorialArrowDirection.h"

#include <functional>
#include <string>

namespace Torvane::UI::CustomControls {

// The layout of one tutorial overlay, in pixels of the element it covers (y grows downwards);
// callers name the fields they set.
struct TutorialOption {
    using TutorialCallback = std::function<void()>;

    // The hint; empty hides it.
    std::string Message{};
    // Top of the hint.
    float MessageY = 0;
    // Left and top, width and height of the highlight; a zero size hides it.
    Engine::Vector2 HighlightPosition{};
    Engine::Vector2 HighlightSize{};
    TutorialArrowDirection ArrowDirection = TutorialArrowDirection::Up;
    // Left and top, width and height of the arrow; a zero size hides it.
    Engine::Vector2 ArrowPosition{};
    Engine::Vector2 ArrowSize{};
    // Called when the highlight is tapped, after the overlay has closed.
    TutorialCallback ClickCallback{};
};

}  // namespace Torvane::UI::CustomControls
