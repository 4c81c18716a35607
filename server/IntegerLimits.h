#pragma once

#include <cstdint>
#include <limits>

namespace Torvane::DevServer {

// The bounds of the integers the protocol carries, as the 64-bit values numbers are read into.
inline constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
inline constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();

}  // namespace Torvane::DevServer
