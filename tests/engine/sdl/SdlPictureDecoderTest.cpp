#include "engine/sdl/SdlPictureDecoder.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Torvane::Engine::Sdl {
namespace {

TEST(SdlPictureDecoderTest, PngRoundTripKeepsEveryPixel) {
    Picture picture(3, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            auto* pixel = picture.Pixel(x, y);
            pixel[0] = static_cast<std::uint8_t>(40 * x);
            pixel[1] = static_cast<std::uint8_t>(100 * y);
            pixel[2] = 7;
            pixel[3] = static_cast<std::uint8_t>(255 - 50 * x);
        }
    }
    InstallPictureDecoder();

    const Picture decoded = PictureDecoder::Decode(EncodePng(picture));

    EXPECT_EQ(decoded.width, 3);
    EXPECT_EQ(decoded.height, 2);
    EXPECT_EQ(decoded.rgba, picture.rgba);
}

TEST(SdlPictureDecoderTest, BytesThatAreNoPictureAreRefused) {
    EXPECT_THROW(DecodePicture("not a picture"), std::runtime_error);
}

}  // namespace
}  // namespace Torvane::Engine::Sdl
