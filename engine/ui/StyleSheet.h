#pragma once

#include "engine/core/TextMap.h"
#include "engine/ui/Selector.h"
#include "engine/ui/StyleProperty.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Torvane::Engine::UI {

class Element;

struct StyleDeclaration {
    StyleProperty property;
    StyleValue value;
};

struct StyleRule {
    Selector selector;
    // Shared by the selectors of one comma-separated list.
    std::shared_ptr<const std::vector<StyleDeclaration>> declarations;
    int order = 0;  // position in the sheet
};

// The rules of one style sheet, indexed by the most telling part of each rule's last step so
// that styling an element looks only at rules that may match it.
class StyleSheet {
public:
    explicit StyleSheet(std::string origin) : _origin(std::move(origin)) {}

    // Where the rules came from (a file name), for messages.
    const std::string& Origin() const { return _origin; }
    void AddRule(Selector selector, std::shared_ptr<const std::vector<StyleDeclaration>> declarations);
    const std::vector<StyleRule>& Rules() const { return _rules; }

    // Appends the rules that may match `element`; each rule at most once.
    void CollectCandidates(const Element& element, std::vector<const StyleRule*>& candidates) const;

private:
    using Index = TextMap<std::vector<int>>;

    void Collect(const Index& index, std::string_view key, std::vector<const StyleRule*>& candidates) const;

    std::string _origin;
    std::vector<StyleRule> _rules;
    Index _byName;
    Index _byClass;
    Index _byType;
    std::vector<int> _universal;
};

}  // namespace Torvane::Engine::UI
