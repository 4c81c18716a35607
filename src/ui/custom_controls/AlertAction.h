#pragma once

#include <cstdint>

namespace Torvane::UI::CustomControls {

// The button of an alert that was pressed.
enum class AlertAction : std::int32_t {
    Cancel = 0,
    Confirm = 1,
    Watch = 2,
};

}  // namespace Torvane::UI::CustomControls
