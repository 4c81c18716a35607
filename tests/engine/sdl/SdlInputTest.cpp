/*
 * Feeds hand-made SDL events to SdlInput and compares what reaches the receiver, written down as
 * strings by RecordedInput. The helpers build one event each from a zeroed SDL_Event, and Feed
 * hands them over in order, with no window or event queue involved. Order matters within a test,
 * since SdlInput remembers which device holds the pointer and where it was last. Expected
 * positions are in pixels, twice the points that the mouse events carry.
 */
#include "engine/sdl/SdlInput.h"
#include "tests/engine/sdl/RecordedInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

namespace Torvane::Engine::Sdl {
namespace {

using Strings = std::vector<std::string>;

// The default `which` stands for a real mouse; SDL_TOUCH_MOUSEID there marks an event that SDL
// made from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.x = x;
    event.button.y = y;
    event.button.button = button;
    event.button.which = which;
    return event;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.which = which;
    return event;
}

// Finger positions are fractions of the window from 0 to 1, not points, so they scale by the pixel
// size directly.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event Wheel(float notches, int x, int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.preciseY = notches;
    // The whole-number field loses fractions: -0.5 becomes 0 here, so only a reader of preciseY
    // sees half a notch.
    event.wheel.y = static_cast<Sint32>(notches);
    event.wheel.mouseX = x;
    event.wheel.mouseY = y;
    event.wheel.direction = direction;
    return event;
}

SDL_Event Key(SDL_Keycode key, Uint16 modifiers = KMOD_NONE, bool repeated = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    event.key.repeat = repeated ? 1 : 0;
    return event;
}

SDL_Event Text(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // Copies at most one byte less than the buffer holds; the zeroed event supplies the terminator
    // for longer text.
    std::strncpy(event.text.text, text, sizeof event.text.text - 1);
    return event;
}

SDL_Event FocusLost() {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return event;
}

class SdlInputTest : public ::testing::Test {
protected:
    // A high-DPI window: 540 × 960 points, 1080 × 1920 pixels.
    SdlInputTest() { input.SetWindowSize(540, 960, 1080, 1920); }

    // Returns everything received since the test began, not only what these events caused.
    Strings Feed(std::initializer_list<SDL_Event> events) {
        for (const auto& event : events) {
            input.Handle(event);
        }
        return received.events;
    }

    // Declared before `input`, which is constructed with it and is destroyed first.
    RecordedInput received;
    SdlInput input{received};
};

TEST_F(SdlInputTest, MouseIsThePointerInDrawablePixels) {
    // Every position doubles: the release at 31, 41 arrives as 62, 82. The right button's press
    // and release leave no trace.
    EXPECT_EQ(Feed({MouseMotion(5, 5), MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), MouseMotion(30, 40),
                    MouseButton(SDL_MOUSEBUTTONDOWN, 30, 40, SDL_BUTTON_RIGHT),
                    MouseButton(SDL_MOUSEBUTTONUP, 30, 40, SDL_BUTTON_RIGHT), MouseButton(SDL_MOUSEBUTTONUP, 31, 41)}),
              (Strings{"move 10 10", "down 20 40", "move 60 80", "up 62 82"}));
}

TEST_F(SdlInputTest, FirstFingerHoldsThePointerUntilItLifts) {
    // Finger 7 at 0.5, 0.25 lands on 540, 480 of 1080 × 1920. Until it lifts, the mouse and finger
    // 8 are ignored, and finger 8 does not inherit the pointer afterwards, although it moves
    // again.
    EXPECT_EQ(Feed({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f),
                    MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1), MouseMotion(2, 2), Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f),
                    Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), Finger(SDL_FINGERUP, 8, 0.2f, 0.2f),
                    Finger(SDL_FINGERUP, 7, 0.75f, 0.5f), Finger(SDL_FINGERMOTION, 8, 0.3f, 0.3f)}),
              (Strings{"down 540 480", "move 540 960", "up 810 960"}));
}

// The last finger comes when nothing holds the pointer any more, so only its SDL_MOUSE_TOUCHID can
// tell that it is a copy.
TEST_F(SdlInputTest, CopiesOfOneDeviceAsTheOtherArriveOnce) {
    // SDL repeats a touch as mouse events and, when asked, the mouse as touches.
    EXPECT_EQ(Feed({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f),
                    MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                    MouseMotion(270, 490, SDL_TOUCH_MOUSEID),
                    MouseButton(SDL_MOUSEBUTTONUP, 270, 490, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                    Finger(SDL_FINGERUP, 1, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)}),
              (Strings{"down 540 960", "up 540 960"}));
}

TEST_F(SdlInputTest, LosingTheFocusLiftsAHeldPointer) {
    // The release is reported at the last known place, 20, 30 in points. The second loss of focus
    // and the real release find nothing held and add nothing, so the receiver gets one "up" for
    // its "down".
    EXPECT_EQ(Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), MouseMotion(20, 30), FocusLost(), FocusLost(),
                    MouseButton(SDL_MOUSEBUTTONUP, 50, 50)}),
              (Strings{"down 20 20", "move 40 60", "up 40 60"}));
}

TEST_F(SdlInputTest, WheelScrollsWhereTheMouseIs) {
    // One notch is 120 units with the sign turned round, so -0.5 gives 60. A flipped wheel negates
    // both axes, which turns the horizontal zero into the -0 of the last string.
    EXPECT_EQ(Feed({Wheel(1, 100, 50), Wheel(-0.5f, 100, 50), Wheel(1, 0, 0, SDL_MOUSEWHEEL_FLIPPED)}),
              (Strings{"scroll 200 100 by 0 -120", "scroll 200 100 by 0 60", "scroll 0 0 by -0 120"}));
}

TEST_F(SdlInputTest, KeysForTextFieldsAndTheOverlay) {
    // Nine events make seven strings: a plain V does nothing as a key, and a held F3 does not
    // toggle the overlay again, whereas a held backspace goes on deleting.
    EXPECT_EQ(Feed({Text("é"), Key(SDLK_BACKSPACE), Key(SDLK_BACKSPACE, KMOD_NONE, true), Key(SDLK_v),
                    Key(SDLK_v, KMOD_LCTRL), Key(SDLK_INSERT, KMOD_RSHIFT), Key(SDLK_RETURN), Key(SDLK_F3),
                    Key(SDLK_F3, KMOD_NONE, true)}),
              (Strings{"text é", "backspace", "backspace", "paste", "paste", "finish", "overlay"}));
}

}  // namespace
}  // namespace Torvane::Engine::Sdl
