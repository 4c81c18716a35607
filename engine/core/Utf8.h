#pragma once

#include <string_view>

namespace Torvane::Engine {

// Whether `bytes` are well-formed UTF-8: no stray or missing continuation bytes, no overlong
// forms, no surrogates, nothing past U+10FFFF.
bool IsUtf8(std::string_view bytes);

}  // namespace Torvane::Engine
