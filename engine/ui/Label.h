#pragma once

#include "engine/ui/Element.h"

#include <string>

namespace Torvane::Engine::UI {

// A text. It wraps where its box is narrower than the text.
class Label : public TextElement {
public:
    static constexpr std::string_view kTypeName = "Label";

    explicit Label(std::string text = {}) : TextElement(kTypeName) { SetText(std::move(text)); }
};

}  // namespace Torvane::Engine::UI
