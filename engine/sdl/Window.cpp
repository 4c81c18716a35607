#include "engine/sdl/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace Torvane::Engine::Sdl {

bool Window::DisplayAvailable() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') {
            return true;
        }
    }
    return false;
}

Window::Window(Loop& loop, Device& device, const char* title) : _loop(loop) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("cannot start SDL's video: ") + SDL_GetError());
    }
    _window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kDefaultWidth, kDefaultHeight,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (_window == nullptr) {
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot open a window: " + reason);
    }
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (_renderer == nullptr) {
        const std::string reason = SDL_GetError();
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot create the window's renderer: " + reason);
    }
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    device.SetScreenSize(width, height);
    device.SetSafeArea({0, 0, static_cast<float>(width), static_cast<float>(height)});
    _inputHook = _loop.AddHook(FrameStage::Input, [this] { PumpEvents(); });
    _renderHook = _loop.AddHook(FrameStage::Render, [this] { Present(); });
}

Window::~Window() {
    SDL_DestroyRenderer(_renderer);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            _loop.Quit(0);
        }
    }
}

void Window::Present() {
    SDL_SetRenderDrawColor(_renderer, 18, 22, 38, 255);
    SDL_RenderClear(_renderer);
    SDL_RenderPresent(_renderer);
}

}  // namespace Torvane::Engine::Sdl
