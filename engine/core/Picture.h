#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace Torvane::Engine {

// A picture in memory: 8-bit RGBA, rows from the top, no padding.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Picture() = default;
    Picture(int pictureWidth, int pictureHeight)
        : width(pictureWidth), height(pictureHeight), rgba(static_cast<std::size_t>(width) * height * 4, 0) {}

    std::uint8_t* Pixel(int x, int y) { return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
    const std::uint8_t* Pixel(int x, int y) const {
        return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
};

// Turning PNG and JPEG bytes into pictures is the backend's work (the engine has no image codec
// of its own); the program installs its decoder at start.
class PictureDecoder {
public:
    using Function = std::function<Picture(std::string_view bytes)>;

    static void Install(Function decoder);
    // Throws std::runtime_error when no decoder is installed or the bytes are no picture it reads.
    static Picture Decode(std::string_view bytes);
};

}  // namespace Torvane::Engine
