#pragma once

#include "engine/ui/Element.h"

#include <string>

namespace Torvane::Engine::UI {

// A text that takes clicks; its look comes from the "button" class of the base sheet.
class Button : public TextElement {
public:
    static constexpr std::string_view kTypeName = "Button";

    explicit Button(std::string text = {}) : TextElement(kTypeName) {
        AddToClassList("button");
        SetText(std::move(text));
    }
};

}  // namespace Torvane::Engine::UI
