#pragma once

#include "engine/ui/StyleTypes.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

namespace Torvane::Engine::UI {

// Every property a style sheet or an inline style can set.
enum class StyleProperty : std::uint8_t {
    Display,
    Position,
    Visibility,
    Overflow,
    PickingMode,
    Left,
    Top,
    Right,
    Bottom,
    Width,
    Height,
    FlexGrow,
    FlexShrink,
    FlexBasis,
    FlexDirection,
    FlexWrap,
    JustifyContent,
    AlignItems,
    AlignSelf,
    MarginLeft,
    MarginTop,
    MarginRight,
    MarginBottom,
    PaddingLeft,
    PaddingTop,
    PaddingRight,
    PaddingBottom,
    BorderLeftWidth,
    BorderTopWidth,
    BorderRightWidth,
    BorderBottomWidth,
    BorderColor,
    BorderRadius,
    BackgroundColor,
    BackgroundImage,
    Color,
    FontSize,
    TextAlign,
    WhiteSpace,
    Opacity,
    Rotate,
    Scale,
    Translate,
    TransitionProperty,
    TransitionDuration,
    TransitionTimingFunction,
    TransitionDelay,
};
inline constexpr int kStylePropertyCount = static_cast<int>(StyleProperty::TransitionDelay) + 1;

// What kind of value a property takes; it decides how the value is read and animated.
enum class ValueKind : std::uint8_t {
    Keyword,  // one of the property's names, kept as its enumerator
    Length,   // px, % or auto
    Number,   // a plain number (pixels for widths and font size, degrees for rotate)
    Color,
    Image,
    Scale,
    Translate,
    Times,       // seconds, one per transitioned property
    Properties,  // the transitioned properties
    Timings,     // timing functions
};

struct Keyword {
    std::uint8_t value = 0;
    friend bool operator==(const Keyword&, const Keyword&) = default;
};

// The transition-property value that stands for every animatable property.
struct TransitionTarget {
    bool all = false;
    StyleProperty property = StyleProperty::Display;
    friend bool operator==(const TransitionTarget&, const TransitionTarget&) = default;
};

using StyleValue = std::variant<Keyword, Length, float, Color, BackgroundImage, Scale, Translate, std::vector<float>,
                                std::vector<TransitionTarget>, std::vector<TimingFunction>>;

struct StylePropertyInfo {
    std::string_view name;
    ValueKind kind;
    bool inherited;
    // A change moves or resizes boxes, so layout has to run again.
    bool affectsLayout;
    bool animatable;
    // For keywords: the accepted names, in enumerator order.
    std::vector<std::string_view> keywords;
};

const StylePropertyInfo& PropertyInfo(StyleProperty property);
std::optional<StyleProperty> FindStyleProperty(std::string_view name);

// Linear mix of two values of one animatable property; values that cannot be mixed (keywords,
// lengths of different units) switch at the end.
StyleValue Interpolate(const StyleValue& from, const StyleValue& to, float progress);

}  // namespace Torvane::Engine::UI
