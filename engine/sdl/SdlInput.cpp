/*
 * Sorts SDL events by kind and hands them to the receiver as pointer, scroll, text and key calls.
 * Mouse and finger positions are first turned into drawable pixels, then go through Press, Move
 * and Release, which share _holder and _last: the first press takes the pointer, and its own
 * release or the loss of focus gives it back. Wheel, text and key events bypass the holder.
 * SetWindowSize must have the current sizes before an event is handled, or positions land in the
 * wrong place.
 */
#include "engine/sdl/SdlInput.h"

#include <SDL.h>

namespace Torvane::Engine::Sdl {

// For a window of 540 x 960 points drawn as 1080 x 1920 pixels both ratios are 2: a click at (100,
// 50) becomes (200, 100), and a finger at shares (0.5, 0.25) becomes (540, 480). A point size of
// zero gives the ratio 1 instead of a division by zero.
void SdlInput::SetWindowSize(int pointWidth, int pointHeight, int pixelWidth, int pixelHeight) {
    _pixelsPerPointX = pointWidth > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(pointWidth) : 1;
    _pixelsPerPointY = pointHeight > 0 ? static_cast<float>(pixelHeight) / static_cast<float>(pointHeight) : 1;
    _pixelWidth = static_cast<float>(pixelWidth);
    _pixelHeight = static_cast<float>(pixelHeight);
}

UI::Point SdlInput::FromPoints(float x, float y) const { return {x * _pixelsPerPointX, y * _pixelsPerPointY}; }

UI::Point SdlInput::FromShares(float x, float y) const { return {x * _pixelWidth, y * _pixelHeight}; }

bool SdlInput::Holds(const Holder& holder) const {
    // The finger id counts only between two fingers; for the mouse it is ignored.
    return _holder && _holder->mouse == holder.mouse && (holder.mouse || _holder->finger == holder.finger);
}

void SdlInput::Press(Holder holder, UI::Point screen) {
    if (_holder) {
        // A press refused here is not kept for later: that finger's moves and release fail Holds,
        // so it needs a new press once the pointer is free.
        return;
    }
    _holder = holder;
    _last = screen;
    _receiver.PointerDown(screen);
}

void SdlInput::Move(const Holder& holder, UI::Point screen) {
    // A free mouse still moves (hovering); a finger only moves the pointer it holds.
    if (Holds(holder) || (holder.mouse && !_holder)) {
        _last = screen;
        _receiver.PointerMove(screen);
    }
}

void SdlInput::Release(const Holder& holder, UI::Point screen) {
    if (Holds(holder)) {
        _holder.reset();
        _last = screen;
        _receiver.PointerUp(screen);
    }
}

void SdlInput::Handle(const SDL_Event& event) {
    const Holder mouse{true, 0};
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return;
            }
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                Press(mouse, FromPoints(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            } else {
                Release(mouse, FromPoints(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            }
            return;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                Move(mouse, FromPoints(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            }
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
                return;
            }
            const Holder finger{false, event.tfinger.fingerId};
            const UI::Point screen = FromShares(event.tfinger.x, event.tfinger.y);
            if (event.type == SDL_FINGERDOWN) {
                Press(finger, screen);
            } else if (event.type == SDL_FINGERMOTION) {
                Move(finger, screen);
            } else {
                Release(finger, screen);
            }
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) {
                return;
            }
            // SDL reports a flipped wheel with its signs reversed, and flip turns them back. One
            // notch away from the player is preciseY 1, or -1 when flipped, and both give a
            // vertical delta of -120.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            // Turning the wheel away from the player shows what lies above.
            const UI::Point delta{flip * event.wheel.preciseX * kWheelStep, -flip * event.wheel.preciseY * kWheelStep};
            _receiver.Scroll(FromPoints(static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY)),
                             delta);
            return;
        }
        case SDL_TEXTINPUT: _receiver.InsertText(event.text.text); return;
        case SDL_KEYDOWN: HandleKey(event); return;
        case SDL_WINDOWEVENT:
            // A press the window will not hear the end of must not stay down (a gun that never stops).
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && _holder) {
                // Window events carry no position, so the pointer goes up at the last one seen.
                // Release clears _holder, hence the copy.
                const Holder holder = *_holder;
                Release(holder, _last);
            }
            return;
        default: return;
    }
}

void SdlInput::HandleKey(const SDL_Event& event) {
    const SDL_Keycode key = event.key.keysym.sym;
    const Uint16 modifiers = event.key.keysym.mod;
    const bool repeated = event.key.repeat != 0;
    // Tested before the repeat check, so a held Backspace goes on deleting while the other keys
    // act once per press.
    if (key == SDLK_BACKSPACE) {
        _receiver.DeleteBackward();
    } else if (repeated) {
        return;
    } else if ((key == SDLK_v && (modifiers & (KMOD_CTRL | KMOD_GUI)) != 0) ||
               (key == SDLK_INSERT && (modifiers & KMOD_SHIFT) != 0)) {
        _receiver.Paste();
    } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
        _receiver.FinishTextInput();
    } else if (key == SDLK_F3) {
        _receiver.ToggleFrameTimeOverlay();
    }
}

}  // namespace Torvane::Engine::Sdl
