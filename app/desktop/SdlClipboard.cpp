/*
 * Moves text between the game and the system clipboard through SDL.
 */
#include "app/desktop/SdlClipboard.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <string>

namespace Torvane::App::Desktop {

void SdlClipboard::SetText(std::string_view text) {
    if (SDL_SetClipboardText(std::string(text).c_str()) != 0) {
        Engine::Log::Warning(std::string("cannot copy to the clipboard: ") + SDL_GetError());
    }
}

std::string SdlClipboard::GetText() const {
    // SDL allocates this buffer and the caller must free it, so the text is copied first.
    char* text = SDL_GetClipboardText();
    std::string copy = text != nullptr ? text : "";
    SDL_free(text);
    return copy;
}

}  // namespace Torvane::App::Desktop
