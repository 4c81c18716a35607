#pragma once

#include "engine/ui/StyleProperty.h"
#include "engine/ui/StyleTypes.h"

#include <array>
#include <vector>

namespace Torvane::Engine::UI {

// The resolved value of every property of one element: defaults, then matching style rules by
// specificity and order, then the inline style; animated values while a transition runs.
struct ComputedStyle {
    Display display = Display::Flex;
    Position position = Position::Relative;
    Visibility visibility = Visibility::Visible;
    Overflow overflow = Overflow::Visible;
    PickingMode pickingMode = PickingMode::Position;
    Length left = Length::Auto();
    Length top = Length::Auto();
    Length right = Length::Auto();
    Length bottom = Length::Auto();
    Length width = Length::Auto();
    Length height = Length::Auto();
    float flexGrow = 0;
    float flexShrink = 1;
    Length flexBasis = Length::Auto();
    FlexDirection flexDirection = FlexDirection::Column;
    FlexWrap flexWrap = FlexWrap::NoWrap;
    Justify justifyContent = Justify::FlexStart;
    Align alignItems = Align::Stretch;
    Align alignSelf = Align::Auto;
    // Left, top, right, bottom.
    std::array<Length, 4> margin{};
    std::array<Length, 4> padding{};
    std::array<float, 4> borderWidth{};
    Color borderColor = Color::Clear();
    float borderRadius = 0;
    Color backgroundColor = Color::Clear();
    BackgroundImage backgroundImage;
    Color color = Color::Black();
    float fontSize = 32;
    TextAlign textAlign = TextAlign::Left;
    WhiteSpace whiteSpace = WhiteSpace::Normal;
    float opacity = 1;
    float rotate = 0;  // degrees, clockwise
    Scale scale;
    Translate translate;
    std::vector<TransitionTarget> transitionProperty;
    std::vector<float> transitionDuration;  // seconds
    std::vector<TimingFunction> transitionTimingFunction;
    std::vector<float> transitionDelay;  // seconds

    StyleValue Get(StyleProperty property) const;
    // The value must be of the property's kind (as the parser makes it).
    void Set(StyleProperty property, const StyleValue& value);

    // Takes the inherited properties of a parent.
    void InheritFrom(const ComputedStyle& parent);

    bool IsDisplayed() const { return display != Display::None; }
};

}  // namespace Torvane::Engine::UI
