#pragma once

#include "engine/ui/Field.h"
#include "engine/ui/Label.h"

#include <memory>
#include <string>
#include <vector>

namespace Torvane::Engine::UI {

// A choice among texts. A click opens a menu of the choices over the panel; picking one sets the
// value. Value-changed is raised only when the value changes.
class DropdownField : public Field<std::string> {
public:
    static constexpr std::string_view kTypeName = "DropdownField";

    DropdownField();

    const std::vector<std::string>& Choices() const { return _choices; }
    // Keeps the value, even one that is no longer among the choices.
    void SetChoices(std::vector<std::string> choices);
    // The value's place among the choices, or -1.
    int Index() const;
    // Sets the value to the choice at `index`; an index outside the choices is refused.
    void SetIndex(int index);

    bool IsMenuOpen() const { return _menu != nullptr; }
    void OpenMenu();
    void CloseMenu();

protected:
    void OnValueSet() override { _text->SetText(Value()); }
    void OnDetachedFromPanel() override { CloseMenu(); }

private:
    std::vector<std::string> _choices;
    std::shared_ptr<Label> _text;
    std::shared_ptr<Element> _arrow;
    std::shared_ptr<Element> _menu;
};

}  // namespace Torvane::Engine::UI
