#pragma once

#include "engine/core/Device.h"
#include "engine/core/Loop.h"
#include "engine/sdl/InputReceiver.h"
#include "engine/sdl/SdlInput.h"

#include <functional>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace Torvane::Engine::Sdl {

// The desktop window: a portrait phone screen, resizable, sharp on high-DPI screens. The device's
// screen is the window's drawable in pixels and follows every resize; the panel fits itself inside
// with its aspect kept. Once a frame the window hands its input to the receiver and has the frame
// painted; closing it ends the loop. While it is open the screen saver follows the device's sleep
// time-out.
class Window {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
    // The window cannot be made smaller than this, so the phone screen stays readable.
    static constexpr int kMinimumWidth = 180;
    static constexpr int kMinimumHeight = 320;

    // Draws one frame into a surface of the screen's size (SDL_PIXELFORMAT_RGBA32).
    using FramePainter = std::function<void(SDL_Surface& frame)>;

    // True when a graphical session is there to open a window on.
    static bool DisplayAvailable();

    // Throws std::runtime_error with SDL's reason when no window can be opened.
    Window(Loop& loop, Device& device, InputReceiver& input, const char* title);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Without a painter the window shows an empty screen.
    void SetFramePainter(FramePainter painter) { _painter = std::move(painter); }

    SDL_Window* Handle() const { return _window; }

private:
    void PumpEvents();
    void FollowTextInput();
    void OnResized();
    void Present();
    bool EnsureFrame(int width, int height);
    static void ApplySleepTimeout(int timeout);

    Loop& _loop;
    Device& _device;
    InputReceiver& _receiver;
    SdlInput _input;
    FramePainter _painter;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _frame = nullptr;
    SDL_Texture* _texture = nullptr;
    Loop::Hook _inputHook;
    Loop::Hook _renderHook;
};

}  // namespace Torvane::Engine::Sdl
