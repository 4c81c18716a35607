#pragma once

#include "engine/ui/Selector.h"

#include <string_view>

namespace Torvane::Engine::UI::StyleSyntax {

// One selector of a rule's comma-separated list: steps of type, .class and #name, joined by
// blanks (descendant) or > (child).
Selector ParseSelector(std::string_view text);

}  // namespace Torvane::Engine::UI::StyleSyntax
