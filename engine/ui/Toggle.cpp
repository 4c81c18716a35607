/*
 * Builds a two-part control, the checkmark added before the label, whose click handler inverts the
 * value; the checked class follows from OnValueSet, not from the handler.
 */
#include "engine/ui/Toggle.h"

namespace Torvane::Engine::UI {

Toggle::Toggle(std::string text)
    : Field<bool>(kTypeName, false), _checkmark(std::make_shared<Element>()), _label(std::make_shared<Label>()) {
    AddToClassList("toggle");
    _checkmark->AddToClassList("toggle-checkmark");
    _label->AddToClassList("toggle-label");
    _label->SetText(std::move(text));
    HierarchyAdd(_checkmark);
    HierarchyAdd(_label);
    RegisterCallback<ClickEvent>([this](ClickEvent&) { SetValue(!Value()); });
}

}  // namespace Torvane::Engine::UI
