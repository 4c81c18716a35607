#pragma once

#include "engine/core/Picture.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Torvane::Engine::Sdl {

// Reads PNG and JPEG bytes with SDL_image; needs no window.
Picture DecodePicture(std::string_view bytes);

// Makes DecodePicture the engine's picture decoder.
void InstallPictureDecoder();

// PNG bytes of a picture (screenshots, test fixtures).
std::string EncodePng(const Picture& picture);
// PNG bytes of RGBA pixels whose rows lie `pitchBytes` apart, such as a part of a frame.
std::string EncodePng(const std::uint8_t* rgba, int width, int height, int pitchBytes);

}  // namespace Torvane::Engine::Sdl
