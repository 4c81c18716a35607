#pragma once

#include <gmock/gmock.h>

namespace Torvane::Testing {

// Matches a random (version 4) UUID in lower-case hexadecimal, as identifiers are made.
inline auto IsRandomUuid() {
    return ::testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
}

}  // namespace Torvane::Testing
