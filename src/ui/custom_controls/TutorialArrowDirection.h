#pragma once

#include <cstdint>

namespace Torvane::UI::CustomControls {

// Where the tutorial's arrow points.
enum class TutorialArrowDirection : std::int32_t {
    Up = 0,
    Down = 1,
    Left = 2,
    Right = 3,
};

}  // namespace Torvane::UI::CustomControls
