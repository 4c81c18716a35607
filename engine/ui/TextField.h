#pragma once

#include "engine/ui/Field.h"

#include <string>
#include <string_view>

namespace Torvane::Engine::UI {

// A one-line text input. A click gives it the panel's input focus; typed text goes to the
// focused field. Focused, it carries "text-field-focused".
class TextField : public Field<std::string> {
public:
    static constexpr std::string_view kTypeName = "TextField";

    TextField();

    // Needs a panel; without one the call does nothing.
    void Focus();
    bool IsFocused() const { return _focused; }

    // Keyboard input while focused: appends, or removes the last character (a whole UTF-8 sequence).
    void InsertText(std::string_view text);
    void DeleteBackward();

    const std::string* MeasuredText() const override { return &Value(); }

protected:
    void OnValueSet() override { MarkLayoutDirty(); }
    void OnDetachedFromPanel() override { SetFocused(false); }

private:
    friend class Panel;
    void SetFocused(bool focused);

    bool _focused = false;
};

}  // namespace Torvane::Engine::UI
