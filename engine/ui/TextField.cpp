/*
 * Edits a string value at its end only and holds the focus flag. Focus asks the panel, which as a
 * friend can call SetFocused to update the flag and its class.
 */
#include "engine/ui/TextField.h"

#include "engine/ui/Panel.h"

namespace Torvane::Engine::UI {

TextField::TextField() : Field<std::string>(kTypeName) {
    AddToClassList("text-field");
    RegisterCallback<ClickEvent>([this](ClickEvent&) { Focus(); });
}

void TextField::Focus() {
    if (auto* panel = GetPanel()) {
        panel->SetFocus(this);
    }
}

void TextField::SetFocused(bool focused) {
    _focused = focused;
    EnableInClassList("text-field-focused", focused);
}

void TextField::InsertText(std::string_view text) { SetValue(Value() + std::string(text)); }

void TextField::DeleteBackward() {
    std::string value = Value();
    if (value.empty()) {
        return;
    }
    std::size_t cut = value.size() - 1;
    // UTF-8 continuation bytes have the form 10xxxxxx: for "é" (C3 A9) the cut moves from A9 back
    // to C3.
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) {
        --cut;  // back to the first byte of the last character
    }
    value.erase(cut);
    SetValue(std::move(value));
}

}  // namespace Torvane::Engine::UI
