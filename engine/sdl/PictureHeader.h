#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Torvane::Engine::Sdl {

// What the header of PNG or JPEG bytes says, read before anything is decoded: a few hundred
// bytes may claim a picture of many gigabytes, which the decoder would allocate at once.
struct PictureHeader {
    enum class Format { Png, Jpeg };
    Format format = Format::Png;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // A JPEG's scans: libjpeg passes over every block of the picture in each, however little
    // data it holds. 0 for a PNG.
    std::uint32_t scans = 0;
};

// Nothing for bytes that are neither PNG (its signature, the IHDR chunk first and every chunk
// within the bytes up to IEND) nor JPEG with a frame header before its first scan, its markers
// read the way libjpeg reads them, through to the end.
std::optional<PictureHeader> ReadPictureHeader(std::string_view bytes);

}  // namespace Torvane::Engine::Sdl
