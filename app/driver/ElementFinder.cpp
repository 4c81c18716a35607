/*
 * Resolves a selector to elements in a scene and describes elements in words. FindElements goes
 * from the named object to its UI document, then narrows a scope step by step: Apply searches
 * below the elements of the previous step and returns the next scope. If a stage finds nothing,
 * the result carries no elements but a reason, for which StepText and NearestNames supply the
 * wording. TextOf is the one source of an element's text, for matching and for descriptions.
 */
#include "app/driver/ElementFinder.h"

#include "app/driver/TextPattern.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/DropdownField.h"
#include "engine/ui/Element.h"
#include "engine/ui/UIDocument.h"

#include <algorithm>
#include <set>

namespace Torvane::App::Driver {
namespace {

using Engine::UI::Element;
using ElementPointer = std::shared_ptr<Element>;

// All criteria the step sets must hold, and an unset one matches anything. The child index is not
// tested here; Apply uses it after the match.
bool Matches(const Element& element, const SelectorStep& step) {
    if (!step.name.empty() && element.Name() != step.name) {
        return false;
    }
    if (step.type && element.Type() != *step.type) {
        return false;
    }
    if (step.styleClass && !element.ClassListContains(*step.styleClass)) {
        return false;
    }
    if (step.text && TextOf(element) != *step.text) {
        return false;
    }
    if (step.textPattern && !MatchesTextPattern(TextOf(element), *step.textPattern)) {
        return false;
    }
    return true;
}

std::vector<ElementPointer> Apply(const std::vector<ElementPointer>& scope, const SelectorStep& step) {
    std::vector<ElementPointer> found;
    // Elements of the scope can lie inside one another, so the same descendant may be reached
    // twice. The set drops repeats while `found` keeps the order of first discovery.
    std::set<const Element*> seen;
    const auto keep = [&](const ElementPointer& element) {
        if (element && seen.insert(element.get()).second) {
            found.push_back(element);
        }
    };
    for (const auto& within : scope) {
        within->VisitDescendants([&](Element& element) {
            // An element without that many children finds nothing yet: a wait goes on waiting.
            if (!Matches(element, step)) {
                return true;
            }
            if (!step.childIndex) {
                keep(element.shared_from_this());
            } else if (*step.childIndex < element.ChildCount()) {
                // The index counts from 0, so [2] needs at least three children. It picks a child
                // of the matching element, and that child need not match the step itself.
                keep(element.ChildAt(*step.childIndex));
            }
            return true;
        });
    }
    return found;
}

// Levenshtein distance in bytes, computed with a single row: before round i, row[j] is the
// distance from the first i - 1 bytes of `a` to the first j of `b`. For "ab" and "b" the row goes
// from 0 1 to 1 1 to 2 1, so the result is 1.
std::size_t EditDistance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The old value must be saved before it is overwritten, as it is the diagonal for the
            // next column.
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The named elements of the scope, closest to `wanted` first.
std::string NearestNames(const std::vector<ElementPointer>& scope, const std::string& wanted) {
    std::set<std::string> names;
    for (const auto& within : scope) {
        within->VisitDescendants([&](Element& element) {
            if (!element.Name().empty()) {
                names.insert(element.Name());
            }
            return true;
        });
    }
    std::vector<std::string> ranked(names.begin(), names.end());
    // The set delivers the names unique and in alphabetical order, and the stable sort keeps that
    // order among names equally far away.
    std::stable_sort(ranked.begin(), ranked.end(), [&](const std::string& a, const std::string& b) {
        return EditDistance(a, wanted) < EditDistance(b, wanted);
    });
    ranked.resize(std::min<std::size_t>(ranked.size(), 6));
    std::string text;
    for (const auto& name : ranked) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text.empty() ? "no named elements" : "nearest names: " + text;
}

// Rebuilds a step as text for messages, with "*" for a missing name: a step with only type Label
// and index 1 reads "*@type=Label[1]".
std::string StepText(const SelectorStep& step) {
    std::string text = step.name.empty() ? "*" : step.name;
    if (step.type) {
        text += "@type=" + *step.type;
    }
    if (step.styleClass) {
        text += "@class=" + *step.styleClass;
    }
    if (step.text) {
        text += "@text=" + *step.text;
    }
    if (step.textPattern) {
        text += "@text~=" + *step.textPattern;
    }
    if (step.childIndex) {
        text += "[" + std::to_string(*step.childIndex) + "]";
    }
    return text;
}

}  // namespace

FoundElements FindElements(const Selector& selector, const Engine::Scene& scene) {
    FoundElements result;
    const auto object = scene.Find(selector.objectName);
    if (!object) {
        std::string names;
        // Suggests root objects only; documents on objects further down are not listed.
        for (const auto& root : scene.RootObjects()) {
            if (root->GetComponent<Engine::UI::UIDocument>()) {
                names += (names.empty() ? "" : ", ") + root->Name();
            }
        }
        result.whyNone = "no object '" + selector.objectName + "' in scene '" + scene.Name() +
                         "' (objects with a UI document: " + (names.empty() ? "none" : names) + ")";
        return result;
    }
    const auto document = object->GetComponent<Engine::UI::UIDocument>();
    if (!document) {
        result.whyNone = "object '" + selector.objectName + "' has no UI document";
        return result;
    }
    // A selector without steps returns this root element itself.
    std::vector<ElementPointer> scope{document->RootPointer()};
    for (const auto& step : selector.steps) {
        auto next = Apply(scope, step);
        if (next.empty()) {
            // The scope is still that of the last step that matched, because it is replaced only
            // after this check. The suggested names therefore come from the place where the search
            // stopped.
            result.whyNone = "nothing matches '" + StepText(step) + "'; " +
                             NearestNames(scope, step.name.empty() ? StepText(step) : step.name);
            return result;
        }
        scope = std::move(next);
    }
    result.elements = std::move(scope);
    return result;
}

std::string TextOf(const Element& element) {
    // Must come before the general case, so that a dropdown yields its value and not its measured
    // text.
    if (const auto* dropdown = dynamic_cast<const Engine::UI::DropdownField*>(&element)) {
        return dropdown->Value();
    }
    // No text and empty text both come back as an empty string; a caller that must tell them apart
    // has to ask MeasuredText itself.
    const std::string* text = element.MeasuredText();
    return text ? *text : std::string();
}

// Parts that are empty are left out, and "hidden" is added only when the element is not visible,
// so a plain visible element is described by its type alone.
std::string Describe(const Element& element) {
    std::string line = element.Type();
    if (!element.Name().empty()) {
        line += " \"" + element.Name() + "\"";
    }
    if (const auto text = TextOf(element); !text.empty()) {
        line += " text \"" + text + "\"";
    }
    if (!element.ClassList().empty()) {
        line += " [";
        for (std::size_t i = 0; i < element.ClassList().size(); ++i) {
            line += (i ? " " : "") + element.ClassList()[i];
        }
        line += "]";
    }
    if (!element.IsVisibleInPanel()) {
        line += " hidden";
    }
    return line;
}

}  // namespace Torvane::App::Driver
