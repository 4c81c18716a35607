#pragma once

#include "engine/ui/Geometry.h"

#include <string_view>

namespace Torvane::Engine::Sdl {

// What the player does at the desktop, in the game's terms. The window reports it; the program
// hands it on to the scene's panel and touches. Positions are in screen pixels, y down.
class InputReceiver {
public:
    virtual ~InputReceiver() = default;

    // The one pointer: the mouse's left button, or the first finger on a touch screen.
    virtual void PointerDown(UI::Point screen) = 0;
    virtual void PointerMove(UI::Point screen) = 0;
    virtual void PointerUp(UI::Point screen) = 0;
    // A wheel turn over `screen`; `delta` in panel pixels, positive y to see what lies further down.
    virtual void Scroll(UI::Point screen, UI::Point delta) = 0;

    // Typing, for the text field that has the focus.
    virtual void InsertText(std::string_view text) = 0;
    virtual void DeleteBackward() = 0;
    virtual void Paste() = 0;
    // Enter: the player is done with the field.
    virtual void FinishTextInput() = 0;
    // True while a text field waits for typing, so the system's text input (an IME) is on.
    virtual bool WantsText() const = 0;

    // F3.
    virtual void ToggleFrameTimeOverlay() = 0;
};

}  // namespace Torvane::Engine::Sdl
