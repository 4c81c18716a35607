/*
 * Runs a Window inside the test loop and looks at each thing it connects: the device's screen
 * size, the frame painter, the input receiver and the screen saver. Events are put into SDL's own
 * queue or caused through SDL calls, and a turn of the loop lets the window act on them. The
 * fixture's painter fills each frame with one colour and notes its size, so tests can tell how
 * often and how large the window painted.
 */
#include "engine/sdl/Window.h"
#include "tests/engine/sdl/RecordedInput.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TemporaryDirectory.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace Torvane::Engine::Sdl {
namespace {

// A real window on SDL's offscreen video driver, which needs no display, drawn in software all the
// way (no GPU library loaded behind the window's surface).
class WindowTest : public Testing::EngineTest {
protected:
    WindowTest() {
        // The hints must be set before the Window exists, because SDL reads them when it starts
        // video and creates the renderer.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        window = std::make_unique<Window>(loop(), device, received, "Torvane test");
        window->SetFramePainter([this](SDL_Surface& frame) {
            painted.push_back({frame.w, frame.h});
            // RGBA32 names the byte order in memory, red first on any machine, which is why the
            // pixel read back can be compared as four bytes.
            EXPECT_EQ(frame.format->format, SDL_PIXELFORMAT_RGBA32);
            SDL_FillRect(&frame, nullptr, SDL_MapRGBA(frame.format, 200, 40, 10, 255));
        });
    }

    // SDL_PushEvent returns 1 only if the event was queued; 0 means that a filter dropped it. A
    // failed ASSERT leaves just this helper, and the test goes on.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    std::array<int, 2> Drawable() const {
        std::array<int, 2> size{};
        SDL_GetWindowSizeInPixels(window->Handle(), &size[0], &size[1]);
        return size;
    }

    // The window uses the device and the receiver, so both are declared before it and outlive it.
    Testing::TemporaryDirectory data;
    Device device{data.Path(), "1.0.0", "en-US"};
    RecordedInput received;
    std::unique_ptr<Window> window;
    std::vector<std::array<int, 2>> painted;
};

TEST_F(WindowTest, ScreenIsTheDrawablePaintedOnceAFrame) {
    loop().RunFrames(2);

    const auto [width, height] = Drawable();
    EXPECT_EQ(device.ScreenWidth(), width);
    EXPECT_EQ(device.ScreenHeight(), height);
    EXPECT_EQ(device.SafeArea().width, static_cast<float>(width));
    // Two frames, two entries: the painter runs once in each, at the full drawable size.
    EXPECT_EQ(painted, (std::vector<std::array<int, 2>>{{width, height}, {width, height}}));
    std::array<std::uint8_t, 4> shown{};
    // One pixel is enough, as the painter fills the frame evenly. It is read from the window's
    // renderer, so it shows that the painted surface got that far.
    SDL_Rect middle{width / 2, height / 2, 1, 1};
    ASSERT_EQ(SDL_RenderReadPixels(SDL_GetRenderer(window->Handle()), &middle, SDL_PIXELFORMAT_RGBA32, shown.data(), 4),
              0)
        << SDL_GetError();
    EXPECT_EQ(shown, (std::array<std::uint8_t, 4>{200, 40, 10, 255}));
}

TEST_F(WindowTest, ScreenFollowsAResize) {
    SDL_SetWindowSize(window->Handle(), 720, 1280);
    loop().RunFrame();

    EXPECT_EQ(device.ScreenWidth(), 720);
    EXPECT_EQ(device.ScreenHeight(), 1280);
    EXPECT_EQ(painted.back(), (std::array<int, 2>{720, 1280}));
}

TEST_F(WindowTest, ClosingEndsTheLoop) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);

    loop().RunFrame();

    EXPECT_TRUE(loop().IsQuitting());
}

TEST_F(WindowTest, InputReachesTheReceiverAndTextInputFollowsTheFocus) {
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 10;
    press.button.y = 20;
    Push(press);
    // The window asks the receiver again in each frame, so text input starts and stops with this
    // flag without any event.
    received.wantsText = true;

    loop().RunFrame();

    EXPECT_EQ(received.events, (std::vector<std::string>{"down 10 20"}));
    EXPECT_TRUE(SDL_IsTextInputActive());
    received.wantsText = false;
    loop().RunFrame();
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(WindowTest, ScreenSaverFollowsTheSleepTimeout) {
    device.SetSleepTimeout(Device::kNeverSleep);
    // No frame runs in between: the window reacts to the device's change at once.
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());

    device.SetSleepTimeout(0);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());

    device.SetSleepTimeout(Device::kNeverSleep);
    window.reset();
    // There is nothing to expect here but that the call returns, with the window already
    // destroyed.
    device.SetSleepTimeout(0);  // no window listens any more
}

}  // namespace
}  // namespace Torvane::Engine::Sdl
