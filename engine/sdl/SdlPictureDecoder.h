#pragma once

#include "engine/core/Picture.h"

#include <string_view>

namespace Torvane::Engine::Sdl {

// Reads PNG and JPEG bytes with SDL_image; needs no window.
Picture DecodePicture(std::string_view bytes);

// Makes DecodePicture the engine's picture decoder.
void InstallPictureDecoder();

// PNG bytes of a picture (screenshots, test fixtures).
std::string EncodePng(const Picture& picture);

}  // namespace Torvane::Engine::Sdl
