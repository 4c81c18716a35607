/*
 * Stores rules in sheet order and files each under a single key taken from the last step of its
 * selector. An element's name, classes and type then lead to the rules worth testing; the caller
 * still has to match the full selector.
 */
#include "engine/ui/StyleSheet.h"

#include "engine/ui/Element.h"

namespace Torvane::Engine::UI {

// The name wins over classes and classes over the type: "#menu .row.odd" is filed under class row
// alone, so it is collected once even for an element with both classes.
void StyleSheet::AddRule(Selector selector, std::shared_ptr<const std::vector<StyleDeclaration>> declarations) {
    const int index = static_cast<int>(_rules.size());
    const auto& subject = selector.Subject();
    if (!subject.name.empty()) {
        _byName[subject.name].push_back(index);
    } else if (!subject.classes.empty()) {
        _byClass[subject.classes.front()].push_back(index);
    } else if (!subject.type.empty() && subject.type != "*") {
        _byType[subject.type].push_back(index);
    } else {
        _universal.push_back(index);
    }
    // `subject` refers into `selector`, so the move must come after the filing. The indexes hold
    // positions because growth of _rules can move the rules, which also ends the life of collected
    // pointers.
    _rules.push_back({std::move(selector), std::move(declarations), index});
}

void StyleSheet::CollectCandidates(const Element& element, std::vector<const StyleRule*>& candidates) const {
    if (!element.Name().empty()) {
        Collect(_byName, element.Name(), candidates);
    }
    for (const auto& className : element.ClassList()) {
        Collect(_byClass, className, candidates);
    }
    Collect(_byType, element.Type(), candidates);
    for (int index : _universal) {
        candidates.push_back(&_rules[index]);
    }
}

void StyleSheet::Collect(const Index& index, std::string_view key, std::vector<const StyleRule*>& candidates) const {
    if (index.empty()) {
        return;
    }
    if (auto found = index.find(key); found != index.end()) {
        for (int rule : found->second) {
            candidates.push_back(&_rules[rule]);
        }
    }
}

}  // namespace Torvane::Engine::UI
