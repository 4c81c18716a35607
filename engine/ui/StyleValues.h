#pragma once

#include "engine/ui/StyleProperty.h"

#include <string_view>

// Readers of one value token each; a token that is not what they expect throws SyntaxError.
namespace Torvane::Engine::UI::StyleSyntax {

// `what` names the value in the message, as in "expected a margin (px, % or auto) but found 'x'".
float ExpectNumber(std::string_view token, std::string_view what);
float ExpectPixels(std::string_view token, std::string_view what);
Length ExpectLength(std::string_view token, std::string_view what);
float ExpectSeconds(std::string_view token);
TimingFunction ExpectTiming(std::string_view token);
TransitionTarget ExpectTransitionTarget(std::string_view token);

// The whole value of a property that is not a shorthand.
StyleValue ParseValue(StyleProperty property, std::string_view text);

}  // namespace Torvane::Engine::UI::StyleSyntax
