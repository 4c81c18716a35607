#pragma once

#include "engine/ui/StyleSheet.h"

#include <string_view>
#include <vector>

namespace Torvane::Engine::UI::StyleSyntax {

// Appends what one declaration sets: the four sides of margin, padding and border-width, the
// three parts of flex, the four lists of transition, or the one property it names.
void ParseDeclaration(std::string_view name, std::string_view value, std::vector<StyleDeclaration>& out);

}  // namespace Torvane::Engine::UI::StyleSyntax
