#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace Torvane::Utils {

// Where a reply's text holds the Base64 of "data"."enc", found without building the JSON, so the
// long string is not copied character by character by the parser: `begin` and `end` bound the
// string's content (without its quotes). Nothing when the reply has no such member, or when its
// value is not a plain Base64 string; the reply is then read the slow way.
struct EncSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
};
std::optional<EncSpan> FindEncSpan(std::string_view text);

}  // namespace Torvane::Utils
