/*
 * Turns PNG and JPEG bytes into RGBA pictures and RGBA pixels into PNG bytes. Decoding checks the
 * header's limits first, then runs the loader for that format, then converts the surface by one of
 * two routes, depending on whether it has a palette or colour key. Encoding wraps the caller's
 * pixels in a surface and lets SDL_image write into a growing string. Failures of either are
 * thrown with the library's reason.
 */
#include "engine/sdl/SdlPictureDecoder.h"

#include "engine/sdl/PictureHeader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace Torvane::Engine::Sdl {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePointer = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

Picture DecodePicture(std::string_view bytes) {
    // The header is read before any decoding, so a picture over the limits is refused before its
    // pixels are allocated.
    const auto header = ReadPictureHeader(bytes);
    if (!header) {
        throw std::runtime_error("cannot read the picture: expected the bytes of a PNG or JPEG file");
    }
    if (header->width > kMaxPictureSide || header->height > kMaxPictureSide) {
        throw std::runtime_error("cannot read the picture: it is " + std::to_string(header->width) + " x " +
                                 std::to_string(header->height) + " pixels, more than " +
                                 std::to_string(kMaxPictureSide) + " on a side");
    }
    if (header->scans > kMaxJpegScans) {
        throw std::runtime_error("cannot read the picture: it is written in " + std::to_string(header->scans) +
                                 " scans, more than " + std::to_string(kMaxJpegScans));
    }
    // The format's own loader: IMG_Load_RW, and IMG_LoadTyped_RW too, take the bytes to whichever
    // of SDL_image's many readers (SVG, XCF, TGA...) recognises them first.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (stream == nullptr) {
        throw std::runtime_error(std::string("cannot read the picture: ") + SDL_GetError());
    }
    SurfacePointer loaded(header->format == PictureHeader::Format::Png ? IMG_LoadPNG_RW(stream)
                                                                       : IMG_LoadJPG_RW(stream));
    // The loaders leave the stream open, so it is closed here whether or not they succeeded. It
    // reads straight from `bytes`, which must stay alive until this point.
    SDL_RWclose(stream);
    if (!loaded) {
        throw std::runtime_error(std::string("cannot read the picture: ") + IMG_GetError());
    }
    // Converted straight into the picture where SDL can (no palette, no colour key to turn into
    // alpha): a screen-sized picture is not held in memory a third time on the way.
    if (loaded->format->palette == nullptr && SDL_HasColorKey(loaded.get()) == SDL_FALSE) {
        Picture picture(loaded->w, loaded->h);
        if (SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format, loaded->pixels, loaded->pitch,
                              SDL_PIXELFORMAT_RGBA32, picture.rgba.data(), loaded->w * 4) != 0) {
            throw std::runtime_error(std::string("cannot convert the picture to RGBA: ") + SDL_GetError());
        }
        return picture;
    }
    // A palette or colour key needs the surface conversion: it looks up the indexed colours and
    // turns the keyed colour into transparent alpha.
    SurfacePointer rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        throw std::runtime_error(std::string("cannot convert the picture to RGBA: ") + SDL_GetError());
    }
    // Freed before the picture is allocated, so only two copies of the pixels exist at once.
    loaded.reset();
    Picture picture(rgba->w, rgba->h);
    const auto rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    // Copied row by row because a surface's pitch may be larger than the width times 4, while the
    // picture's rows are packed.
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        std::memcpy(picture.Pixel(0, y), row, rowBytes);
    }
    return picture;
}

void InstallPictureDecoder() { PictureDecoder::Install(DecodePicture); }

std::string EncodePng(const Picture& picture) {
    return EncodePng(picture.rgba.data(), picture.width, picture.height, picture.width * 4);
}

std::string EncodePng(const std::uint8_t* rgba, int width, int height, int pitchBytes) {
    // The surface borrows the pixels without copying or owning them, so they must outlive it;
    // saving only reads them, which allows the const_cast. For a part 100 pixels wide of a frame
    // 540 wide, the pitch is 2160 bytes and 400 of each row are read.
    SurfacePointer surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba), width, height, 32,
                                                              pitchBytes, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        throw std::runtime_error(std::string("cannot wrap the picture for PNG: ") + SDL_GetError());
    }
    std::string png;
    SDL_RWops* stream = SDL_AllocRW();
    stream->hidden.unknown.data1 = &png;
    // Reports every item as written, since the string takes them all; a smaller count would mean a
    // failed write.
    stream->write = [](SDL_RWops* context, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(context->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
    };
    stream->close = [](SDL_RWops* context) -> int {
        SDL_FreeRW(context);
        return 0;
    };
    // The 1 makes SDL_image close the stream when done, which runs the close callback above and
    // frees it.
    if (IMG_SavePNG_RW(surface.get(), stream, 1) != 0) {
        throw std::runtime_error(std::string("cannot write PNG: ") + IMG_GetError());
    }
    return png;
}

}  // namespace Torvane::Engine::Sdl
