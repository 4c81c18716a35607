#include "engine/sdl/SdlPictureDecoder.h"

#include "engine/core/FileBytes.h"
#include "engine/sdl/PictureHeader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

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

std::string JpegFixture() {
    return ReadFileBytes(std::filesystem::path(TORVANE_ASSETS_DIR) / "../tests/engine/sdl/fixtures/pictures/16x12.jpg")
        .value();
}

// The offset of a JPEG's frame header (FF C0), whose height and width follow its length and
// precision.
std::size_t FrameHeaderOf(const std::string& jpeg) { return jpeg.find("\xFF\xC0"); }

TEST(SdlPictureDecoderTest, AJpegDecodesAtTheSizeItsFrameHeaderGives) {
    const std::string jpeg = JpegFixture();
    ASSERT_NE(FrameHeaderOf(jpeg), std::string::npos);

    const Picture decoded = DecodePicture(jpeg);

    EXPECT_EQ(decoded.width, 16);
    EXPECT_EQ(decoded.height, 12);
    const auto header = ReadPictureHeader(jpeg);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->format, PictureHeader::Format::Jpeg);
    EXPECT_EQ(header->scans, 1u);
}

// libjpeg passes over the whole picture in every scan, however little it holds: a progressive
// JPEG of 4096 x 4096 pixels with 20,000 empty scans in 318 KB took 36 s to decode.
TEST(SdlPictureDecoderTest, AJpegOfMoreScansThanTheLimitIsRefused) {
    std::string jpeg = JpegFixture();
    std::string scans;
    for (int i = 0; i < 100; ++i) {
        scans += std::string("\xFF\xDA\x00\x08\x01\x01\x00\x01\x3F\x10\x00", 11);
    }
    jpeg.insert(jpeg.rfind("\xFF\xD9"), scans);

    ASSERT_EQ(ReadPictureHeader(jpeg)->scans, 101u);
    try {
        DecodePicture(jpeg);
        ADD_FAILURE() << "decoded a JPEG of 101 scans";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("written in 101 scans, more than 100"));
    }
}

// A 686-byte JPEG that claims 65000 x 65000 pixels once made SDL_image allocate 12 GB and fill
// it for 19 s; a PNG's header may claim as much. Both are refused before anything is decoded.
TEST(SdlPictureDecoderTest, APictureLargerThanTheLimitIsRefusedBeforeItIsDecoded) {
    std::string jpeg = JpegFixture();
    const std::size_t frame = FrameHeaderOf(jpeg);
    jpeg.replace(frame + 5, 4, "\xFD\xE8\xFD\xE8");
    std::string png = EncodePng(Picture(3, 2));
    png.replace(16, 8, std::string("\0\0\x10\x01\0\0\0\x02", 8));

    for (const auto& [bytes, size] : {std::pair{jpeg, "65000 x 65000"}, std::pair{png, "4097 x 2"}}) {
        try {
            DecodePicture(bytes);
            ADD_FAILURE() << "decoded a picture of " << size;
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(std::string(size) + " pixels, more than 4096 on a side"));
        }
    }
}

// SDL_image gives libpng whatever a read past the end leaves in its buffer: a 158-byte PNG whose
// picture data claimed 1.6 GB kept libpng inflating for 30 s. A PNG cut short reads past its end too.
TEST(SdlPictureDecoderTest, APngWhoseChunksRunPastItsEndIsRefused) {
    const std::string png = EncodePng(Picture(3, 2));
    const std::size_t data = png.find("IDAT") - 4;
    std::string overlong = png;
    overlong.replace(data, 4, "\x60\x00\x00\x6F");
    const std::string cut = png.substr(0, png.find("IEND") - 4);

    for (const std::string& bytes : {overlong, cut}) {
        EXPECT_FALSE(ReadPictureHeader(bytes));
        EXPECT_THROW(DecodePicture(bytes), std::runtime_error);
    }
    EXPECT_TRUE(ReadPictureHeader(png));
}

// SDL_image chose its reader by the bytes, whatever type was asked for: these, a JPEG's start, an
// SVG document and a frame header, were drawn by its SVG reader, one of a dozen that a downloaded
// picture could reach.
TEST(SdlPictureDecoderTest, OnlyTheReaderOfTheFormatItsHeaderNamesReadsThePicture) {
    using namespace std::string_literals;
    const std::string bytes =
        "\xFF\xD8"s +
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="3"><rect width="4" height="3"/></svg>)" +
        "\xFF\xC0\x00\x11\x08\x00\x03\x00\x04\x03"s;
    const auto header = ReadPictureHeader(bytes);
    ASSERT_TRUE(header);
    ASSERT_EQ(header->width, 4u);

    EXPECT_THROW(DecodePicture(bytes), std::runtime_error);
}

TEST(SdlPictureDecoderTest, TheHeaderIsReadAsLibjpegReadsTheMarkers) {
    using namespace std::string_literals;
    // Start, an application segment, fill bytes and a stuffed zero, then a frame of 300 x 200.
    const std::string frame = "\xFF\xC2\x00\x11\x08\x00\xC8\x01\x2C\x03"s;
    const std::string app = "\xFF\xE0\x00\x04\xFF\xC0"s;  // its data holds a marker's bytes
    const auto header = ReadPictureHeader("\xFF\xD8"s + app + "\x00\xFF\xFF\xFF\x00"s + frame);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->width, 300u);
    EXPECT_EQ(header->height, 200u);
    // No frame before the scan, a segment cut short, other formats: nothing to read.
    for (const std::string& bytes : {"\xFF\xD8\xFF\xDA\x00\x02"s + frame, "\xFF\xD8\xFF\xE0\x00"s,
                                     "\xFF\xD8\xFF\xC0\x00\x11\x08\x00"s, "BM\x36\x00\x00\x00"s, ""s}) {
        EXPECT_FALSE(ReadPictureHeader(bytes)) << testing::PrintToString(bytes);
    }
}

}  // namespace
}  // namespace Torvane::Engine::Sdl
