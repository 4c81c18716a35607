#pragma once

#include <cstdint>

namespace Torvane::Model {

// How many bullets the gun fires per shot. Multi and Scatter have the values of the props that
// switch them on (PropType).
enum class BallisticType : std::int32_t {
    Simple = 0,   // one bullet
    Multi = 1,    // two parallel bullets
    Scatter = 2,  // three bullets in a fan
};

}  // namespace Torvane::Model
