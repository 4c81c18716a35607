#pragma once

#include <cstdint>

namespace Torvane::Model {

// The power-up a barrel carries. Multi and Scatter share their values with BallisticType, which
// the player takes over from the prop as it stands.
enum class PropType : std::int32_t {
    None = 0,
    Multi = 1,    // two parallel bullets per shot for a while
    Scatter = 2,  // three bullets in a fan per shot for a while
    Bomb = 3,     // breaks the barrels on screen at once
};

}  // namespace Torvane::Model
