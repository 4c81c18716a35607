#pragma once

#include "engine/core/Picture.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Torvane::Engine::Sdl {

// The widest and tallest picture DecodePicture reads: about twice the screen's larger side, and
// 64 MiB of pixels.
inline constexpr std::uint32_t kMaxPictureSide = 4096;
// The most scans of a JPEG DecodePicture reads, ten times what a progressive encoder writes: each
// costs a pass over the whole picture, and 20,000 empty ones in 318 KB kept libjpeg busy for 36 s.
inline constexpr std::uint32_t kMaxJpegScans = 100;

// Reads PNG and JPEG bytes with SDL_image; needs no window. Throws std::runtime_error for other
// bytes, for a picture that its header makes larger than kMaxPictureSide on a side (the pixels are
// allocated before they are read) or a JPEG of more than kMaxJpegScans scans, and for bytes the
// decoder cannot read.
Picture DecodePicture(std::string_view bytes);

// Makes DecodePicture the engine's picture decoder.
void InstallPictureDecoder();

// PNG bytes of a picture (screenshots, test fixtures).
std::string EncodePng(const Picture& picture);
// PNG bytes of RGBA pixels whose rows lie `pitchBytes` apart, such as a part of a frame.
std::string EncodePng(const std::uint8_t* rgba, int width, int height, int pitchBytes);

}  // namespace Torvane::Engine::Sdl
