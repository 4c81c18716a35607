#include "engine/sdl/PictureHeader.h"

#include <cstddef>

namespace Torvane::Engine::Sdl {
namespace {

using namespace std::string_view_literals;

constexpr auto kPngSignature = "\x89PNG\r\n\x1a\n"sv;
// The length of the header chunk's data (13 bytes) and its type, which must come first.
constexpr auto kPngHeaderChunk = "\0\0\0\x0dIHDR"sv;
constexpr auto kJpegStart = "\xFF\xD8"sv;

std::uint8_t ByteAt(std::string_view bytes, std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); }

std::uint32_t BigEndian(std::string_view bytes, std::size_t at, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        value = (value << 8) | ByteAt(bytes, at + i);
    }
    return value;
}

// Whether the chunks after the signature, each its data's length, its type, the data and a
// checksum, lie within the bytes up to the end chunk. SDL_image hands libpng whatever a read past
// the end leaves in its buffer, so a chunk claiming 1.6 GB of picture data in a file of 158 bytes
// kept libpng inflating for 30 s.
bool ChunksFit(std::string_view bytes) {
    constexpr std::size_t kFrame = 12;
    std::size_t at = kPngSignature.size();
    while (bytes.size() - at >= kFrame) {
        const std::size_t length = BigEndian(bytes, at, 4);
        if (length > bytes.size() - at - kFrame) {
            return false;
        }
        if (bytes.substr(at + 4, 4) == "IEND") {
            return true;
        }
        at += kFrame + length;
    }
    return false;
}

std::optional<PictureHeader> ReadPng(std::string_view bytes) {
    if (bytes.size() < 24 || bytes.substr(kPngSignature.size(), kPngHeaderChunk.size()) != kPngHeaderChunk ||
        !ChunksFit(bytes)) {
        return std::nullopt;
    }
    return PictureHeader{PictureHeader::Format::Png, BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4)};
}

// A start-of-frame marker: 0xC0 to 0xCF but for the Huffman table (C4), the reserved JPG (C8)
// and the arithmetic conditioning (CC) markers.
bool IsFrameMarker(std::uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Like libjpeg, skips any bytes before a marker's 0xFF, the fill bytes after it and the stuffed
// 0xFF00, and so the entropy-coded data of the scans; the first frame header, which must come
// before the first scan, gives the size. The end marker, or the end of the bytes, ends the picture.
std::optional<PictureHeader> ReadJpeg(std::string_view bytes) {
    std::optional<PictureHeader> header;
    std::size_t at = kJpegStart.size();
    while (true) {
        while (at < bytes.size() && ByteAt(bytes, at) != 0xFF) {
            ++at;
        }
        while (at < bytes.size() && ByteAt(bytes, at) == 0xFF) {
            ++at;
        }
        if (at >= bytes.size()) {
            return header;
        }
        const std::uint8_t marker = ByteAt(bytes, at++);
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            continue;  // no segment follows
        }
        if (marker == 0xD9) {
            return header;
        }
        if (marker == 0xD8 || (marker == 0xDA && !header)) {
            return std::nullopt;  // a second start, or a scan before any frame
        }
        // Each segment begins with its length, which counts itself; a frame header's precision
        // byte is followed by the height and the width.
        if (at + 2 > bytes.size() || BigEndian(bytes, at, 2) < 2) {
            return std::nullopt;
        }
        if (IsFrameMarker(marker) && !header) {
            if (at + 7 > bytes.size()) {
                return std::nullopt;
            }
            header =
                PictureHeader{PictureHeader::Format::Jpeg, BigEndian(bytes, at + 5, 2), BigEndian(bytes, at + 3, 2)};
        } else if (marker == 0xDA) {
            ++header->scans;
        }
        at += BigEndian(bytes, at, 2);
    }
}

}  // namespace

std::optional<PictureHeader> ReadPictureHeader(std::string_view bytes) {
    if (bytes.starts_with(kPngSignature)) {
        return ReadPng(bytes);
    }
    if (bytes.starts_with(kJpegStart)) {
        return ReadJpeg(bytes);
    }
    return std::nullopt;
}

}  // namespace Torvane::Engine::Sdl
