#include "engine/sdl/PictureHeader.h"
#include "engine/sdl/SdlPictureDecoder.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

// Picture bytes as the client decodes them: sprites from the asset directory, which a player may
// replace, and the pictures a URL image downloads. What the decoder reads must have the size its
// header was checked for.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Torvane::Engine::Sdl;
    const std::string_view bytes = Torvane::Fuzz::AsText(data, size);
    try {
        const auto picture = DecodePicture(bytes);
        const auto header = ReadPictureHeader(bytes);
        Torvane::Fuzz::Require(header && static_cast<std::uint32_t>(picture.width) == header->width &&
                                   static_cast<std::uint32_t>(picture.height) == header->height,
                               "a decoded picture has the size its header gives");
        Torvane::Fuzz::Require(picture.rgba.size() == static_cast<std::size_t>(picture.width) * picture.height * 4,
                               "a decoded picture has all its pixels");
    } catch (const std::runtime_error&) {
        // Bytes that are no picture the decoder reads, or one too large.
    }
    return 0;
}
