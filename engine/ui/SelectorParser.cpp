/*
 * Turns selector text into a Selector, one step at a time from left to right. Spaces and >
 * separate the steps, and the pending combinator is handed over with the step that follows it.
 * Text that does not fit throws a SyntaxError quoting the whole selector.
 */
#include "engine/ui/SelectorParser.h"

#include "engine/ui/StyleTokens.h"

#include <cctype>

namespace Torvane::Engine::UI::StyleSyntax {

Selector ParseSelector(std::string_view text) {
    Selector selector;
    auto combinator = Selector::Combinator::Descendant;
    std::size_t i = 0;
    const auto fail = [&](std::string_view found) {
        return SyntaxError("expected a type, .class or #name in selector " + Quote(Trim(text)) + " but found " +
                           Quote(found));
    };
    while (i < text.size()) {
        const char c = text[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '>') {
            // A > needs a step before it and only one may stand between two steps, so "> A" and "A
            // > > B" fail here.
            if (selector.IsEmpty() || combinator == Selector::Combinator::Child) {
                throw fail(">");
            }
            combinator = Selector::Combinator::Child;
            ++i;
            continue;
        }
        SimpleSelector step;
        const std::size_t start = i;
        if (c == '*') {
            step.type = "*";
            ++i;
        }
        // Collects the parts written without a gap: "List#main.wide" becomes one step with type
        // List, name main and class wide.
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])) && text[i] != '>') {
            const char mark = text[i];
            const bool marked = mark == '.' || mark == '#';
            const std::size_t nameStart = marked ? i + 1 : i;
            std::size_t end = nameStart;
            while (end < text.size() && IsNameChar(text[end])) {
                ++end;
            }
            // Rejects a mark with no name after it, and a type anywhere but at the start of a
            // step, as in "*Label".
            if (end == nameStart || (!marked && (!step.type.empty() || i != start))) {
                throw fail(text.substr(i, 1));
            }
            const std::string name(text.substr(nameStart, end - nameStart));
            if (mark == '.') {
                step.classes.push_back(name);
            } else if (mark == '#') {
                step.name = name;
            } else {
                step.type = name;
            }
            i = end;
        }
        selector.AddStep(std::move(step), combinator);
        // Plain space means descendant, so > holds for a single step.
        combinator = Selector::Combinator::Descendant;
    }
    // Catches blank text and a trailing >, as in "A >".
    if (selector.IsEmpty() || combinator == Selector::Combinator::Child) {
        throw fail(text.empty() ? std::string_view("nothing") : Trim(text));
    }
    return selector;
}

}  // namespace Torvane::Engine::UI::StyleSyntax
