#pragma once

#include <string>

namespace Torvane::Testing {

// JSON arrays nested `depth` deep: about 110 KB at the 55,000 levels that once overflowed the stack
// of anything that built them.
inline std::string NestedArrays(int depth = 55'000) {
    return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

}  // namespace Torvane::Testing
