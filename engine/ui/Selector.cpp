/*
 * Tests elements against selectors made of steps and adds up their specificity. Matching starts at
 * the last step, which must fit the element itself, and works outwards through its parents.
 */
#include "engine/ui/Selector.h"

#include "engine/ui/Element.h"

namespace Torvane::Engine::UI {

bool SimpleSelector::Matches(const Element& element) const {
    if (!type.empty() && type != "*" && type != element.Type()) {
        return false;
    }
    if (!name.empty() && name != element.Name()) {
        return false;
    }
    for (const auto& className : classes) {
        if (!element.ClassListContains(className)) {
            return false;
        }
    }
    return true;
}

// The first step has nothing before it, so its combinator is dropped and _combinators stays one
// shorter than _steps. A * adds nothing to the specificity.
void Selector::AddStep(SimpleSelector step, Combinator combinator) {
    if (!_steps.empty()) {
        _combinators.push_back(combinator);
    }
    _specificity.names += step.name.empty() ? 0 : 1;
    _specificity.classes += static_cast<int>(step.classes.size());
    _specificity.types += step.type.empty() || step.type == "*" ? 0 : 1;
    _steps.push_back(std::move(step));
}

bool Selector::Matches(const Element& element) const {
    return !_steps.empty() && MatchesFrom(static_cast<int>(_steps.size()) - 1, &element);
}

// A descendant step tries each ancestor in turn instead of settling for the nearest. For "A > B
// C", a B whose parent is not an A fails, and the search goes on to a B further out.
bool Selector::MatchesFrom(int step, const Element* element) const {
    if (!_steps[step].Matches(*element)) {
        return false;
    }
    if (step == 0) {
        return true;
    }
    if (_combinators[step - 1] == Combinator::Child) {
        return element->Parent() != nullptr && MatchesFrom(step - 1, element->Parent());
    }
    for (const Element* ancestor = element->Parent(); ancestor != nullptr; ancestor = ancestor->Parent()) {
        if (MatchesFrom(step - 1, ancestor)) {
            return true;
        }
    }
    return false;
}

}  // namespace Torvane::Engine::UI
