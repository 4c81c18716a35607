/*
 * Keeps the facts about each style property in one table and blends values for animation. The
 * table is built on first use and indexed by the StyleProperty enumerator: PropertyInfo goes from
 * property to row, and FindStyleProperty searches the same rows to go from name to property.
 * Interpolate does not consult the table; it picks the way of mixing from the types held in the
 * two variants.
 */
#include "engine/ui/StyleProperty.h"

#include <array>

namespace Torvane::Engine::UI {
namespace {

using K = ValueKind;

// Rows must stand in the order of StyleProperty, because the enumerator is the row number: Left is
// 5, so "left" is the sixth row. The three flags are inherited, affectsLayout and animatable. A
// row too many does not compile, but a forgotten one does: the rows after the gap shift and an
// empty row is left at the end.
std::array<StylePropertyInfo, kStylePropertyCount> MakeTable() {
    const std::vector<std::string_view> align = {"auto", "flex-start", "center", "flex-end", "stretch"};
    return {{
        {"display", K::Keyword, false, true, false, {"flex", "none"}},
        {"position", K::Keyword, false, true, false, {"relative", "absolute"}},
        {"visibility", K::Keyword, true, false, false, {"visible", "hidden"}},
        {"overflow", K::Keyword, false, false, false, {"visible", "hidden"}},
        {"picking-mode", K::Keyword, false, false, false, {"position", "ignore"}},
        {"left", K::Length, false, true, true, {}},
        {"top", K::Length, false, true, true, {}},
        {"right", K::Length, false, true, true, {}},
        {"bottom", K::Length, false, true, true, {}},
        {"width", K::Length, false, true, true, {}},
        {"height", K::Length, false, true, true, {}},
        {"flex-grow", K::Number, false, true, true, {}},
        {"flex-shrink", K::Number, false, true, true, {}},
        {"flex-basis", K::Length, false, true, true, {}},
        {"flex-direction", K::Keyword, false, true, false, {"column", "row", "column-reverse", "row-reverse"}},
        {"flex-wrap", K::Keyword, false, true, false, {"nowrap", "wrap"}},
        {"justify-content",
         K::Keyword,
         false,
         true,
         false,
         {"flex-start", "center", "flex-end", "space-between", "space-around"}},
        {"align-items", K::Keyword, false, true, false, align},
        {"align-self", K::Keyword, false, true, false, align},
        {"margin-left", K::Length, false, true, true, {}},
        {"margin-top", K::Length, false, true, true, {}},
        {"margin-right", K::Length, false, true, true, {}},
        {"margin-bottom", K::Length, false, true, true, {}},
        {"padding-left", K::Length, false, true, true, {}},
        {"padding-top", K::Length, false, true, true, {}},
        {"padding-right", K::Length, false, true, true, {}},
        {"padding-bottom", K::Length, false, true, true, {}},
        {"border-left-width", K::Number, false, true, true, {}},
        {"border-top-width", K::Number, false, true, true, {}},
        {"border-right-width", K::Number, false, true, true, {}},
        {"border-bottom-width", K::Number, false, true, true, {}},
        {"border-color", K::Color, false, false, true, {}},
        {"border-radius", K::Number, false, false, true, {}},
        {"background-color", K::Color, false, false, true, {}},
        {"background-image", K::Image, false, false, false, {}},
        {"color", K::Color, true, false, true, {}},
        {"font-size", K::Number, true, true, true, {}},
        {"text-align", K::Keyword, true, false, false, {"left", "center", "right"}},
        {"white-space", K::Keyword, true, true, false, {"normal", "nowrap"}},
        {"opacity", K::Number, false, false, true, {}},
        {"rotate", K::Number, false, false, true, {}},
        {"scale", K::Scale, false, false, true, {}},
        {"translate", K::Translate, false, false, true, {}},
        {"transition-property", K::Properties, false, false, false, {}},
        {"transition-duration", K::Times, false, false, false, {}},
        {"transition-timing-function", K::Timings, false, false, false, {}},
        {"transition-delay", K::Times, false, false, false, {}},
    }};
}

// The static local is built once, on the first call, so the references that PropertyInfo hands out
// stay valid afterwards.
const std::array<StylePropertyInfo, kStylePropertyCount>& Table() {
    static const auto table = MakeTable();
    return table;
}

// `t` is not clamped: Mix(10, 20, 0.25) gives 12.5 and Mix(10, 20, 1.5) gives 25.
float Mix(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

const StylePropertyInfo& PropertyInfo(StyleProperty property) { return Table()[static_cast<int>(property)]; }

// The comparison is exact, including case. Shorthands such as margin have no row and yield
// nullopt, so ParseDeclaration has to handle them before it asks here.
std::optional<StyleProperty> FindStyleProperty(std::string_view name) {
    const auto& table = Table();
    for (int i = 0; i < kStylePropertyCount; ++i) {
        if (table[i].name == name) {
            return static_cast<StyleProperty>(i);
        }
    }
    return std::nullopt;
}

StyleValue Interpolate(const StyleValue& from, const StyleValue& to, float t) {
    // Past this test both variants hold the same type, so the std::get calls below cannot throw.
    if (from.index() != to.index()) {
        return t < 1 ? from : to;
    }
    if (const auto* a = std::get_if<float>(&from)) {
        return Mix(*a, std::get<float>(to), t);
    }
    if (const auto* a = std::get_if<Color>(&from)) {
        const auto& b = std::get<Color>(to);
        return Color{Mix(a->r, b.r, t), Mix(a->g, b.g, t), Mix(a->b, b.b, t), Mix(a->a, b.a, t)};
    }
    if (const auto* a = std::get_if<Scale>(&from)) {
        const auto& b = std::get<Scale>(to);
        return Scale{Mix(a->x, b.x, t), Mix(a->y, b.y, t)};
    }
    auto mixLength = [t](const Length& a, const Length& b) {
        // Going from 10px to 50% offers no common scale, so the result stays 10px until t reaches
        // 1 and then becomes 50%. An auto length has no number to mix.
        if (a.unit != b.unit || a.IsAuto()) {
            return t < 1 ? a : b;
        }
        return Length{Mix(a.value, b.value, t), a.unit};
    };
    if (const auto* a = std::get_if<Length>(&from)) {
        return mixLength(*a, std::get<Length>(to));
    }
    if (const auto* a = std::get_if<Translate>(&from)) {
        const auto& b = std::get<Translate>(to);
        // The axes are mixed on their own, so x can glide while y, with differing units, waits for
        // the end.
        return Translate{mixLength(a->x, b.x), mixLength(a->y, b.y)};
    }
    // Keywords, images and the transition lists end up here and switch in one step.
    return t < 1 ? from : to;
}

}  // namespace Torvane::Engine::UI
