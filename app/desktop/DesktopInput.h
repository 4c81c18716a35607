#pragma once

#include "engine/sdl/InputReceiver.h"

#include <functional>

namespace Torvane::App::Desktop {

// The window's input handed to the game: the pointer to the scene's panel and touches (as the
// driver's finger goes), typing and the wheel to the panel, pasting from the clipboard.
class DesktopInput final : public Engine::Sdl::InputReceiver {
public:
    // `toggleOverlay` shows or hides the frame-time overlay.
    explicit DesktopInput(std::function<void()> toggleOverlay) : _toggleOverlay(std::move(toggleOverlay)) {}

    void PointerDown(Engine::UI::Point screen) override;
    void PointerMove(Engine::UI::Point screen) override;
    void PointerUp(Engine::UI::Point screen) override;
    void Scroll(Engine::UI::Point screen, Engine::UI::Point delta) override;
    void InsertText(std::string_view text) override;
    void DeleteBackward() override;
    // The clipboard's text, on one line: a text field holds one.
    void Paste() override;
    void FinishTextInput() override;
    bool WantsText() const override;
    void ToggleFrameTimeOverlay() override;

private:
    std::function<void()> _toggleOverlay;
};

}  // namespace Torvane::App::Desktop
