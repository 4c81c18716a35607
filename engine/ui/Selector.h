#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace Torvane::Engine::UI {

class Element;

// Ids, classes, types: compared in that order, as in CSS.
struct Specificity {
    int names = 0;
    int classes = 0;
    int types = 0;

    friend auto operator<=>(const Specificity&, const Specificity&) = default;
};

// One step of a selector: an optional type (or *), an optional #name and any number of .classes.
struct SimpleSelector {
    std::string type;
    std::string name;
    std::vector<std::string> classes;

    bool Matches(const Element& element) const;
};

// Steps from the outermost to the element itself; each step after the first is either anywhere
// inside the previous one (descendant) or directly inside it (child).
class Selector {
public:
    enum class Combinator : std::uint8_t { Descendant, Child };

    void AddStep(SimpleSelector step, Combinator combinator = Combinator::Descendant);

    bool Matches(const Element& element) const;
    Specificity GetSpecificity() const { return _specificity; }
    const SimpleSelector& Subject() const { return _steps.back(); }
    bool IsEmpty() const { return _steps.empty(); }

private:
    bool MatchesFrom(int step, const Element* element) const;

    std::vector<SimpleSelector> _steps;
    std::vector<Combinator> _combinators;  // _combinators[i] joins step i to step i + 1
    Specificity _specificity;
};

}  // namespace Torvane::Engine::UI
