#pragma once

#include "engine/core/Device.h"
#include "engine/core/Loop.h"

struct SDL_Window;
struct SDL_Renderer;

namespace Torvane::Engine::Sdl {

// The desktop window: a portrait phone screen, resizable, closed by the window manager's close.
class Window {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    // True when a graphical session is there to open a window on.
    static bool DisplayAvailable();

    // Throws std::runtime_error with SDL's reason when no window can be opened.
    Window(Loop& loop, Device& device, const char* title);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

private:
    void PumpEvents();
    void Present();

    Loop& _loop;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    Loop::Hook _inputHook;
    Loop::Hook _renderHook;
};

}  // namespace Torvane::Engine::Sdl
