/*
 * Recomputes styles on the way down the element tree and carries layout changes back up. Run
 * starts Visit at the root; Visit keeps the sheets of the elements on the current path in _scope,
 * calls Restyle where an element is dirty or forced, and goes on to the children that need it.
 * Restyle builds a style from inherited values, matching rules and inline values, then compares it
 * with the previous one. The two flags it returns tell Visit whether to force the children and
 * whether to mark layout.
 */
#include "engine/ui/StyleResolver.h"

#include "engine/ui/Element.h"
#include "engine/ui/StyleSheet.h"
#include "engine/ui/Transitions.h"

#include <algorithm>

namespace Torvane::Engine::UI {
namespace {

// A property whose row in the property table has affectsLayout set must be compared here as well,
// or a change to it would not trigger a new layout.
bool SameLayout(const ComputedStyle& a, const ComputedStyle& b) {
    return a.display == b.display && a.position == b.position && a.left == b.left && a.top == b.top &&
           a.right == b.right && a.bottom == b.bottom && a.width == b.width && a.height == b.height &&
           a.flexGrow == b.flexGrow && a.flexShrink == b.flexShrink && a.flexBasis == b.flexBasis &&
           a.flexDirection == b.flexDirection && a.flexWrap == b.flexWrap && a.justifyContent == b.justifyContent &&
           a.alignItems == b.alignItems && a.alignSelf == b.alignSelf && a.margin == b.margin &&
           a.padding == b.padding && a.borderWidth == b.borderWidth && a.fontSize == b.fontSize &&
           a.whiteSpace == b.whiteSpace && a.backgroundImage.picture == b.backgroundImage.picture;
}

// Must cover the properties marked as inherited in the property table; one left out would leave
// children with the old value.
bool SameInherited(const ComputedStyle& a, const ComputedStyle& b) {
    return a.visibility == b.visibility && a.color == b.color && a.fontSize == b.fontSize &&
           a.textAlign == b.textAlign && a.whiteSpace == b.whiteSpace;
}

}  // namespace

void StyleResolver::Run(Element& root) {
    const ComputedStyle* parent = root.Parent() != nullptr ? &root.Parent()->_computed : nullptr;
    if (Visit(root, parent, false) && root.Parent() != nullptr) {
        root.Parent()->MarkLayoutDirty();
    }
}

bool StyleResolver::Visit(Element& element, const ComputedStyle* parent, bool force) {
    for (const auto& sheet : element._styleSheets) {
        _scope.push_back(sheet.get());
    }
    // Forcing reaches the whole subtree, since a forced child forces its own children in turn.
    bool forceChildren = force || element._restyleDescendants;
    bool layoutChanged = false;
    if (force || element._styleDirty) {
        const Restyled restyled = Restyle(element, parent);
        forceChildren = restyled.inheritedChanged || forceChildren;
        layoutChanged = restyled.layoutChanged;
    }
    if (forceChildren || element._styleDirtyBelow) {
        bool childLayoutChanged = false;
        for (std::size_t i = 0; i < element._children.size(); ++i) {
            // A clean child with nothing dirty below it has nothing to visit (a long list's other rows).
            Element& child = *element._children[i];
            if (forceChildren || child._styleDirty || child._styleDirtyBelow || child._restyleDescendants) {
                // Visit stands before the || so that it runs even when an earlier sibling has
                // already changed the layout.
                childLayoutChanged = Visit(child, &element._computed, forceChildren) || childLayoutChanged;
            }
        }
        layoutChanged = layoutChanged || childLayoutChanged;
    }
    if (layoutChanged) {
        element._layout.dirty = true;
        element._layout.measured.Clear();
    }
    element._styleDirty = false;
    element._styleDirtyBelow = false;
    element._restyleDescendants = false;
    _scope.resize(_scope.size() - element._styleSheets.size());
    return layoutChanged;
}

StyleResolver::Restyled StyleResolver::Restyle(Element& element, const ComputedStyle* parent) {
    // Starts from a fresh style, so a value set by a rule that no longer matches does not linger.
    ComputedStyle style;
    if (parent != nullptr) {
        style.InheritFrom(*parent);
    }
    _matches.clear();
    for (std::size_t sheet = 0; sheet < _scope.size(); ++sheet) {
        _candidates.clear();
        _scope[sheet]->CollectCandidates(element, _candidates);
        for (const StyleRule* rule : _candidates) {
            if (rule->selector.Matches(element)) {
                _matches.push_back({rule, static_cast<int>(sheet)});
            }
        }
    }
    // Set lets later values replace earlier ones, so the strongest rule must come last. At equal
    // specificity, rule 7 of sheet 0 is applied before rule 0 of sheet 1, and the latter wins.
    std::sort(_matches.begin(), _matches.end(), [](const Match& a, const Match& b) {
        const auto sa = a.rule->selector.GetSpecificity();
        const auto sb = b.rule->selector.GetSpecificity();
        if (sa != sb) {
            return sa < sb;
        }
        return a.sheet != b.sheet ? a.sheet < b.sheet : a.rule->order < b.rule->order;
    });
    for (const auto& match : _matches) {
        for (const auto& declaration : *match.rule->declarations) {
            style.Set(declaration.property, declaration.value);
        }
    }
    for (const auto& [property, value] : element._inlineStyle.Values()) {
        style.Set(property, value);
    }

    const bool first = !element._styled;
    const bool layoutChanged = first || !SameLayout(style, element.ResolvedStyle());
    // Compared with _computed and not with the resolved style, because _computed is what Visit
    // passes to the children to inherit from.
    const bool inheritedChanged = first || !SameInherited(style, element._computed);
    const bool animates =
        !style.transitionProperty.empty() || (element._transitions && element._transitions->IsRunning());
    if (!first && animates) {
        if (!element._transitions) {
            element._transitions = std::make_unique<Transitions>();
        }
        const bool wasRunning = element._transitions->IsRunning();
        // Has to run before `style` is moved into _computed below, as it needs both the old and
        // the new values.
        element._transitions->Restyle(element.ResolvedStyle(), style, _now);
        // Only the change from idle to running is recorded, so an element already in motion is not
        // added a second time.
        if (!wasRunning && element._transitions->IsRunning()) {
            _animated.push_back(element.shared_from_this());
        }
    }
    element._computed = std::move(style);
    element._styled = true;
    return {.inheritedChanged = inheritedChanged, .layoutChanged = layoutChanged};
}

}  // namespace Torvane::Engine::UI
