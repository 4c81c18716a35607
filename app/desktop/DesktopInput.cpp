/*
 * Passes window input on to the game. Pointer events go through PointerInput, while text, wheel
 * and focus go straight to the current panel, which is looked up on each call because it can
 * change with the scene. Without a panel those calls do nothing.
 */
#include "app/desktop/DesktopInput.h"

#include "app/PointerInput.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UIDocument.h"
#include "platform/Clipboard.h"

#include <algorithm>
#include <memory>
#include <string>

namespace Torvane::App::Desktop {

using Engine::UI::UIDocument;

void DesktopInput::PointerDown(Engine::UI::Point screen) { PointerInput::Down(screen); }

void DesktopInput::PointerMove(Engine::UI::Point screen) { PointerInput::Move(screen); }

void DesktopInput::PointerUp(Engine::UI::Point screen) { PointerInput::Up(screen); }

void DesktopInput::Scroll(Engine::UI::Point screen, Engine::UI::Point delta) {
    if (auto panel = UIDocument::CurrentPanel()) {
        panel->Scroll(screen, delta);
    }
}

void DesktopInput::InsertText(std::string_view text) {
    if (auto panel = UIDocument::CurrentPanel()) {
        panel->InputText(text);
    }
}

void DesktopInput::DeleteBackward() {
    if (auto panel = UIDocument::CurrentPanel()) {
        panel->Backspace();
    }
}

void DesktopInput::Paste() {
    std::string text = Platform::Clipboard::Current().GetText();
    // Line breaks are removed, not replaced by spaces, so "ab\ncd" is inserted as "abcd".
    std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
    if (!text.empty()) {
        InsertText(text);
    }
}

void DesktopInput::FinishTextInput() {
    if (auto panel = UIDocument::CurrentPanel()) {
        // Clearing the focus also makes WantsText return false.
        panel->SetFocus(nullptr);
    }
}

bool DesktopInput::WantsText() const {
    const auto panel = UIDocument::CurrentPanel();
    return panel && panel->FocusedElement() != nullptr;
}

void DesktopInput::ToggleFrameTimeOverlay() {
    // An empty function would throw when called, so it is tested first.
    if (_toggleOverlay) {
        _toggleOverlay();
    }
}

}  // namespace Torvane::App::Desktop
