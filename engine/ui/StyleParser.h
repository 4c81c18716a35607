#pragma once

#include "engine/ui/StyleSheet.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Torvane::Engine::UI {

// Reads the CSS subset of style sheets and style attributes. A fault is written to the engine log
// as "origin:line: what was expected" and only the faulty rule or declaration is dropped.
class StyleParser {
public:
    static std::shared_ptr<StyleSheet> ParseSheet(std::string_view text, const std::string& origin);
    // The declarations of a style attribute, `line` being where the attribute stands.
    static std::vector<StyleDeclaration> ParseDeclarations(std::string_view text, const std::string& origin,
                                                           int line = 1);
};

}  // namespace Torvane::Engine::UI
