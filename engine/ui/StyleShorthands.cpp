/*
 * Expands one declaration into the single-property entries that the rest of the style code works
 * with. ParseDeclaration picks the reader by name: box shorthands go through ParseBox with a
 * reader for one side, flex and transition have their own functions, and other names are looked up
 * in the property table. Faults are thrown as SyntaxError, possibly after some entries have been
 * appended, so the caller should pass a list it can discard.
 */
#include "engine/ui/StyleShorthands.h"

#include "engine/ui/StyleTokens.h"
#include "engine/ui/StyleValues.h"

#include <array>

namespace Torvane::Engine::UI::StyleSyntax {
namespace {

using P = StyleProperty;

// Left, top, right, bottom from one to four values, as CSS box shorthands read them.
template <class Read>
void ParseBox(std::string_view text, std::string_view name, const std::array<P, 4>& sides, Read read,
              std::vector<StyleDeclaration>& out) {
    const auto parts = Split(text, ' ');
    if (parts.empty() || parts.size() > 4) {
        throw SyntaxError("expected one to four values for " + std::string(name));
    }
    // CSS order is top, right, bottom, left.
    const std::size_t n = parts.size();
    // Missing values are copied from the opposite side, or from the top when only one is given:
    // "1px 2px 3px" gives top 1px, right 2px, bottom 3px and left 2px.
    const std::string_view top = parts[0];
    const std::string_view right = n > 1 ? parts[1] : top;
    const std::string_view bottom = n > 2 ? parts[2] : top;
    const std::string_view left = n > 3 ? parts[3] : right;
    // Must follow the order of `sides`, which is left, top, right, bottom and not the CSS order.
    const std::string_view ordered[] = {left, top, right, bottom};
    for (int i = 0; i < 4; ++i) {
        out.push_back({sides[i], read(ordered[i])});
    }
}

void ParseFlex(std::string_view text, std::vector<StyleDeclaration>& out) {
    const auto parts = Split(text, ' ');
    // Tested before the numeric form, where "none" would be read as a flex grow.
    if (parts.size() == 1 && parts[0] == "none") {
        out.push_back({P::FlexGrow, 0.0f});
        out.push_back({P::FlexShrink, 0.0f});
        out.push_back({P::FlexBasis, Length::Auto()});
        return;
    }
    if (parts.empty() || parts.size() > 3) {
        throw SyntaxError("expected flex: grow [shrink] [basis]");
    }
    // Parts are read by position, so a basis can only follow a shrink. A lone "1" gives grow 1,
    // shrink 1 and basis 0%.
    out.push_back({P::FlexGrow, ExpectNumber(parts[0], "a flex grow")});
    out.push_back({P::FlexShrink, parts.size() > 1 ? ExpectNumber(parts[1], "a flex shrink") : 1.0f});
    out.push_back({P::FlexBasis, parts.size() > 2 ? ExpectLength(parts[2], "a flex basis") : Length::Percent(0)});
}

// transition: property duration [timing] [delay], ...
void ParseTransition(std::string_view text, std::vector<StyleDeclaration>& out) {
    // The four lists run in parallel: entry i of each belongs to the same transition. That is why
    // a left-out timing or delay still adds its default; "opacity 1s, color 2s" gives durations 1
    // and 2, Ease twice and delays 0 and 0.
    std::vector<TransitionTarget> targets;
    std::vector<float> durations;
    std::vector<TimingFunction> timings;
    std::vector<float> delays;
    for (auto item : Split(text, ',')) {
        // Split ignores blanks inside parentheses, so a timing function with arguments stays one
        // part. A delay is only recognised in fourth place, behind a timing function.
        const auto parts = Split(item, ' ');
        if (parts.size() < 2 || parts.size() > 4) {
            throw SyntaxError("expected transition: property duration [timing-function] [delay] but found " +
                              Quote(item));
        }
        targets.push_back(ExpectTransitionTarget(parts[0]));
        durations.push_back(ExpectSeconds(parts[1]));
        timings.push_back(parts.size() > 2 ? ExpectTiming(parts[2]) : TimingFunction::Ease());
        delays.push_back(parts.size() > 3 ? ExpectSeconds(parts[3]) : 0.0f);
    }
    // Appended after the loop, so a fault in a later item leaves `out` untouched.
    out.push_back({P::TransitionProperty, std::move(targets)});
    out.push_back({P::TransitionDuration, std::move(durations)});
    out.push_back({P::TransitionTimingFunction, std::move(timings)});
    out.push_back({P::TransitionDelay, std::move(delays)});
}

}  // namespace

// `name` and `value` must arrive trimmed and free of comments, since names are compared exactly.
// The shorthands are tested first because the property table has no rows for them.
void ParseDeclaration(std::string_view name, std::string_view value, std::vector<StyleDeclaration>& out) {
    if (name == "margin") {
        ParseBox(
            value, name, {P::MarginLeft, P::MarginTop, P::MarginRight, P::MarginBottom},
            [](std::string_view t) { return StyleValue(ExpectLength(t, "a margin")); }, out);
    } else if (name == "padding") {
        ParseBox(
            value, name, {P::PaddingLeft, P::PaddingTop, P::PaddingRight, P::PaddingBottom},
            [](std::string_view t) { return StyleValue(ExpectLength(t, "a padding")); }, out);
    } else if (name == "border-width") {
        // Border widths are plain numbers in the property table, unlike margins and paddings, so
        // they are read as pixels and not as lengths.
        ParseBox(
            value, name, {P::BorderLeftWidth, P::BorderTopWidth, P::BorderRightWidth, P::BorderBottomWidth},
            [](std::string_view t) { return StyleValue(ExpectPixels(t, "a border width")); }, out);
    } else if (name == "flex") {
        ParseFlex(value, out);
    } else if (name == "transition") {
        ParseTransition(value, out);
    } else if (auto property = FindStyleProperty(name)) {
        out.push_back({*property, ParseValue(*property, value)});
    } else {
        throw SyntaxError("unknown property " + Quote(name));
    }
}

}  // namespace Torvane::Engine::UI::StyleSyntax
