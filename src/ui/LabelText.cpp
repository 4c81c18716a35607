/*
 * Finds a label by name under an element and moves the text into it, or does nothing without one.
 */
#include "src/ui/LabelText.h"

#include "engine/ui/Element.h"
#include "engine/ui/Label.h"

namespace Torvane::UI {

void SetLabelText(const Engine::UI::Element& container, std::string_view name, std::string text) {
    if (const auto label = container.Q<Engine::UI::Label>(name)) {
        label->SetText(std::move(text));
    }
}

}  // namespace Torvane::UI
