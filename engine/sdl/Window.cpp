/*
 * Opens the SDL window and ties it to the loop through two hooks: the input stage drains SDL's
 * event queue, and the render stage paints and shows a frame. OnResized passes the drawable's size
 * to the device and the input, and Present later sizes the software frame from the device. The
 * painter fills that frame, which is uploaded to a texture of the same size and drawn over the
 * window. The constructor's steps build on each other, and the destructor undoes them.
 */
#include "engine/sdl/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Torvane::Engine::Sdl {
namespace {

// Shared by the surface and the texture, so the upload needs no change of format.
constexpr Uint32 kFrameFormat = SDL_PIXELFORMAT_RGBA32;

// The default size, shrunk with its aspect kept where the screen is too small to hold it.
SDL_Point OpeningSize() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) {
        return {Window::kDefaultWidth, Window::kDefaultHeight};
    }
    // Room for the title bar and the panels of the desktop.
    const double fit = std::min(1.0, 0.9 * usable.h / Window::kDefaultHeight);
    // With 800 usable rows fit is 0.9 * 800 / 960 = 0.75, which opens 405 x 720. With 300 it is
    // 0.28125, giving 151 x 270, so the minimum of 180 x 320 wins. From 1067 rows up the default
    // size is kept.
    return {std::max(Window::kMinimumWidth, static_cast<int>(Window::kDefaultWidth * fit)),
            std::max(Window::kMinimumHeight, static_cast<int>(Window::kDefaultHeight * fit))};
}

}  // namespace

bool Window::DisplayAvailable() {
    const auto isSet = [](const char* variable) {
        const char* value = std::getenv(variable);
        return value != nullptr && *value != '\0';
    };
    if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) {
        return false;
    }
    // A session that has gone (a stale DISPLAY over ssh) leaves SDL to fall back on other drivers.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    const bool desktop = driver == "x11" || driver == "wayland";
    // Balances the init above; SDL counts them, so video already in use elsewhere stays up.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return desktop;
}

Window::Window(Loop& loop, Device& device, InputReceiver& input, const char* title)
    : _loop(loop), _device(device), _receiver(input), _input(input) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("cannot start SDL's video: ") + SDL_GetError());
    }
    const SDL_Point size = OpeningSize();
    _window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (_window != nullptr) {
        // Accelerated when the machine has it; the frame is painted in software either way.
        _renderer = SDL_CreateRenderer(_window, -1, 0);
    }
    // A constructor that throws runs no destructor, so what was opened is undone by hand. The
    // reason is copied first because the clean-up calls may replace SDL's error text.
    if (_renderer == nullptr) {
        const std::string reason = SDL_GetError();
        if (_window != nullptr) {
            SDL_DestroyWindow(_window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error((_window == nullptr ? "cannot open a window: " : "cannot draw in the window: ") +
                                 reason);
    }
    SDL_SetWindowMinimumSize(_window, kMinimumWidth, kMinimumHeight);
    // Gives the device and the input their sizes at once, without waiting for a resize event.
    OnResized();
    ApplySleepTimeout(device.SleepTimeout());
    device.SetSleepTimeoutListener(ApplySleepTimeout);
    _inputHook = _loop.AddHook(FrameStage::Input, [this] { PumpEvents(); });
    _renderHook = _loop.AddHook(FrameStage::Render, [this] { Present(); });
}

Window::~Window() {
    _device.SetSleepTimeoutListener(nullptr);
    SDL_EnableScreenSaver();
    // Textures belong to the renderer and are destroyed with it, so this one has to go first.
    if (_texture != nullptr) {
        SDL_DestroyTexture(_texture);
    }
    SDL_FreeSurface(_frame);
    SDL_DestroyRenderer(_renderer);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::ApplySleepTimeout(int timeout) {
    if (timeout == Device::kNeverSleep) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

void Window::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            // The pump does not stop here: the events left in the queue are still handled.
            _loop.Quit(0);
        } else if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                                     event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)) {
            // Done before the next event is read, so clicks after a resize are scaled by the new
            // sizes. A move to another display counts too, since its pixel density may differ.
            OnResized();
        }
        _input.Handle(event);
    }
    // Follows the whole queue, so it sees the focus as this frame's events left it.
    FollowTextInput();
}

// The system's text input (an input method's window, an on-screen keyboard) is on only while a
// text field has the focus.
void Window::FollowTextInput() {
    const bool wanted = _receiver.WantsText();
    if (wanted && !SDL_IsTextInputActive()) {
        SDL_StartTextInput();
    } else if (!wanted && SDL_IsTextInputActive()) {
        SDL_StopTextInput();
    }
}

void Window::OnResized() {
    int pointWidth = 0;
    int pointHeight = 0;
    SDL_GetWindowSize(_window, &pointWidth, &pointHeight);
    int pixelWidth = 0;
    int pixelHeight = 0;
    if (SDL_GetRendererOutputSize(_renderer, &pixelWidth, &pixelHeight) != 0 || pixelWidth <= 0 || pixelHeight <= 0) {
        return;  // minimised to nothing: keep the last screen
    }
    _device.SetScreenSize(pixelWidth, pixelHeight);
    _device.SetSafeArea({0, 0, static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)});
    _input.SetWindowSize(pointWidth, pointHeight, pixelWidth, pixelHeight);
}

bool Window::EnsureFrame(int width, int height) {
    // Both are kept while the size stays. If either could not be created, its null pointer fails
    // this test and the next frame tries again.
    if (_frame != nullptr && _texture != nullptr && _frame->w == width && _frame->h == height) {
        return true;
    }
    if (_texture != nullptr) {
        SDL_DestroyTexture(_texture);
    }
    SDL_FreeSurface(_frame);
    _frame = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFrameFormat);
    _texture = SDL_CreateTexture(_renderer, kFrameFormat, SDL_TEXTUREACCESS_STREAMING, width, height);
    return _frame != nullptr && _texture != nullptr;
}

void Window::Present() {
    if ((SDL_GetWindowFlags(_window) & SDL_WINDOW_MINIMIZED) != 0) {
        return;
    }
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    // The black shows alone when there is no painter or the frame cannot be made.
    SDL_RenderClear(_renderer);
    if (_painter && EnsureFrame(_device.ScreenWidth(), _device.ScreenHeight())) {
        _painter(*_frame);
        // The surface's own pitch is passed because its rows may be padded.
        SDL_UpdateTexture(_texture, nullptr, _frame->pixels, _frame->pitch);
        SDL_RenderCopy(_renderer, _texture, nullptr, nullptr);
    }
    SDL_RenderPresent(_renderer);
}

}  // namespace Torvane::Engine::Sdl
