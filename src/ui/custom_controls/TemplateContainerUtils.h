#pragma once

#include "engine/ui/Element.h"

#include <optional>
#include <string>
#include <string_view>

namespace Torvane::UI::CustomControls {

// Fills icon-and-amount elements: an element that carries its icon's style class itself and
// holds the labels "DataValue" (the amount) and "unit".
class TemplateContainerUtils {
public:
    TemplateContainerUtils() = delete;

    // The icon class of a symbol: "img-coin" and the other fixed keys, else
    // "child-img-token-" followed by the symbol as the server sends it.
    static std::string IconClass(std::string_view symbol);

    // An empty symbol adds no icon class. Throws std::runtime_error when the element lacks a label.
    static void ChangeIconTokenValue(Engine::UI::Element& element, std::string_view symbol, const std::string& amount,
                                     const std::string& unit);
    // Without an amount the "DataValue" label is hidden and the element "flag" stays in its place;
    // with one, "flag" is hidden.
    static void ChangeItemFunc(Engine::UI::Element& element, std::string_view symbol,
                               const std::optional<std::string>& amount);
};

}  // namespace Torvane::UI::CustomControls
