#pragma once

#include "engine/sdl/InputReceiver.h"
#include "engine/ui/Geometry.h"

#include <cstdint>
#include <optional>

union SDL_Event;

namespace Torvane::Engine::Sdl {

// Turns SDL's mouse, touch, wheel and keyboard events into the game's input. One pointer is
// followed at a time: the mouse's left button or the first finger down; others wait until it lifts.
// SDL's copies of one device as the other (mouse events made from touches) are skipped, so nothing
// arrives twice.
class SdlInput {
public:
    // Panel pixels one wheel notch scrolls.
    static constexpr float kWheelStep = 120;

    explicit SdlInput(InputReceiver& receiver) : _receiver(receiver) {}

    // Mouse positions come in window points, fingers as shares of the window; the game wants
    // pixels of the drawable, which a high-DPI screen makes larger than the points.
    void SetWindowSize(int pointWidth, int pointHeight, int pixelWidth, int pixelHeight);

    void Handle(const SDL_Event& event);

private:
    // Who holds the pointer: the mouse, or a finger by its id.
    struct Holder {
        bool mouse = false;
        std::int64_t finger = 0;
    };

    UI::Point FromPoints(float x, float y) const;
    UI::Point FromShares(float x, float y) const;
    void Press(Holder holder, UI::Point screen);
    void Move(const Holder& holder, UI::Point screen);
    void Release(const Holder& holder, UI::Point screen);
    bool Holds(const Holder& holder) const;
    void HandleKey(const SDL_Event& event);

    InputReceiver& _receiver;
    float _pixelsPerPointX = 1;
    float _pixelsPerPointY = 1;
    float _pixelWidth = 1;
    float _pixelHeight = 1;
    std::optional<Holder> _holder;
    UI::Point _last;
};

}  // namespace Torvane::Engine::Sdl
