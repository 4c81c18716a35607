#pragma once

#include "engine/ui/ComputedStyle.h"

#include <memory>
#include <vector>

namespace Torvane::Engine::UI {

class Element;
class StyleSheet;
struct StyleRule;

// The style pass: recomputes the styles of the elements marked dirty under a root, using the
// sheets of the root and of each element's ancestors. Rules apply by specificity, then by sheet
// (outer sheets first), then by order in the sheet; the inline style comes last.
class StyleResolver {
public:
    // `now` starts transitions; `animated` receives the elements whose transitions began.
    StyleResolver(double now, std::vector<std::shared_ptr<Element>>& animated) : _now(now), _animated(animated) {}

    void Run(Element& root);

private:
    struct Match {
        const StyleRule* rule;
        int sheet;
    };

    struct Restyled {
        bool inheritedChanged = false;
        bool layoutChanged = false;
    };

    // Returns true when the layout of the element or of anything under it changed: its ancestors
    // are marked once on the way back, not by a walk to the top for each restyled element.
    bool Visit(Element& element, const ComputedStyle* parent, bool force);
    Restyled Restyle(Element& element, const ComputedStyle* parent);

    double _now;
    std::vector<std::shared_ptr<Element>>& _animated;
    std::vector<const StyleSheet*> _scope;
    std::vector<const StyleRule*> _candidates;
    std::vector<Match> _matches;
};

}  // namespace Torvane::Engine::UI
