#pragma once

#include "engine/ui/Field.h"
#include "engine/ui/Label.h"

#include <memory>
#include <string>

namespace Torvane::Engine::UI {

// A check box with a text; a click flips its value. Checked, it carries "toggle-checked".
class Toggle : public Field<bool> {
public:
    static constexpr std::string_view kTypeName = "Toggle";

    explicit Toggle(std::string text = {});

    const std::string& Text() const { return _label->Text(); }
    void SetText(std::string text) { _label->SetText(std::move(text)); }

protected:
    void OnValueSet() override { EnableInClassList("toggle-checked", Value()); }

private:
    std::shared_ptr<Element> _checkmark;
    std::shared_ptr<Label> _label;
};

}  // namespace Torvane::Engine::UI
