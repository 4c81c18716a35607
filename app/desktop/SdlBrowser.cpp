/*
 * Opens an address through SDL and reports success as a bool, logging SDL's reason when the call
 * fails.
 */
#include "app/desktop/SdlBrowser.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace Torvane::App::Desktop {

bool SdlBrowser::Show(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) != 0) {
        Engine::Log::Warning("cannot open " + address + " in the browser: " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace Torvane::App::Desktop
