/*
 * Converts an RGBA picture to premultiplied pixels and derives smaller, framed and resized copies
 * from it on demand. The constructor fills level 0 and fixes how many levels there can be;
 * LevelIndexFor then halves its way down to the level a scale needs, and LevelFor, FramedLevelFor
 * and Resized all choose their source through it. The copies live in mutable members, so these
 * const methods do write, and calls on one Texture from several threads would need a lock around
 * them. Each copy carries its own opaque flag and opaque middle.
 */
#include "engine/sdl/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Torvane::Engine::Sdl {
namespace {

using namespace Pixels;

// A quarter of the sum of four pixels, channel by channel.
Pixel Average(Pixel p, Pixel q, Pixel r, Pixel s) {
    // Adding 2 before the shift rounds to nearest: 0, 0, 1, 1 gives 4 >> 2 = 1, and four 255s give
    // 1022 >> 2 = 255, so opaque stays opaque. Premultiplied channels can be averaged alone, since
    // a clear texel adds no colour.
    const auto channel = [&](int shift) {
        return (((p >> shift) & 0xFF) + ((q >> shift) & 0xFF) + ((r >> shift) & 0xFF) + ((s >> shift) & 0xFF) + 2) >> 2;
    };
    return Pack(channel(0), channel(8), channel(16), channel(24));
}

// A rectangle of opaque texels grown from the middle texel a row or a column at a time on each
// side while it can: about the largest square inside a round picture.
PixelRect OpaqueMiddle(const Texture::Image& image) {
    if (image.opaque) {
        return {0, 0, image.width, image.height};
    }
    const auto opaque = [&image](int x, int y) { return Alpha(image.Row(y)[x]) == 255; };
    const int x = image.width / 2;
    const int y = image.height / 2;
    // Without an opaque middle texel there is nothing to grow from, and the empty rectangle says
    // so.
    if (!opaque(x, y)) {
        return {};
    }
    PixelRect middle{x, y, x + 1, y + 1};
    // Whether the texels [x0, x1) × [y0, y1) are all opaque.
    const auto allOpaque = [&](int x0, int y0, int x1, int y1) {
        for (int row = y0; row < y1; ++row) {
            for (int column = x0; column < x1; ++column) {
                if (!opaque(column, row)) {
                    return false;
                }
            }
        }
        return true;
    };
    // Each round grows a side by one texel at most, which keeps the shape near a square, and the
    // loop ends after a round in which no side could grow. Testing the new strip is enough, as
    // everything inside is already known to be opaque.
    for (bool grew = true; grew;) {
        grew = false;
        if (middle.x0 > 0 && allOpaque(middle.x0 - 1, middle.y0, middle.x0, middle.y1)) {
            --middle.x0;
            grew = true;
        }
        if (middle.x1 < image.width && allOpaque(middle.x1, middle.y0, middle.x1 + 1, middle.y1)) {
            ++middle.x1;
            grew = true;
        }
        if (middle.y0 > 0 && allOpaque(middle.x0, middle.y0 - 1, middle.x1, middle.y0)) {
            --middle.y0;
            grew = true;
        }
        if (middle.y1 < image.height && allOpaque(middle.x0, middle.y1, middle.x1, middle.y1 + 1)) {
            ++middle.y1;
            grew = true;
        }
    }
    return middle;
}

Texture::Image Halved(const Texture::Image& source) {
    Texture::Image half;
    // An odd side loses its last texel: 5 columns become 2, averaged from columns 0-1 and 2-3. A
    // side of 1 stays 1, and the clamps below then read its one texel twice.
    half.width = std::max(1, source.width / 2);
    half.height = std::max(1, source.height / 2);
    half.pixels.resize(static_cast<std::size_t>(half.width) * half.height);
    half.opaque = source.opaque;
    for (int y = 0; y < half.height; ++y) {
        const Pixel* top = source.Row(std::min(2 * y, source.height - 1));
        const Pixel* bottom = source.Row(std::min(2 * y + 1, source.height - 1));
        Pixel* out = half.pixels.data() + static_cast<std::ptrdiff_t>(y) * half.width;
        for (int x = 0; x < half.width; ++x) {
            const int left = std::min(2 * x, source.width - 1);
            const int right = std::min(2 * x + 1, source.width - 1);
            out[x] = Average(top[left], top[right], bottom[left], bottom[right]);
        }
    }
    half.opaqueMiddle = OpaqueMiddle(half);
    return half;
}

Texture::Image Framed(const Texture::Image& source, int frame) {
    Texture::Image framed;
    framed.width = source.width + 2 * frame;
    framed.height = source.height + 2 * frame;
    // New pixels start at zero, which is clear, so the frame needs no filling; just the source
    // rows are copied in.
    framed.pixels.resize(static_cast<std::size_t>(framed.width) * framed.height);
    framed.opaque = false;
    for (int y = 0; y < source.height; ++y) {
        std::copy_n(source.Row(y), source.width,
                    framed.pixels.data() + static_cast<std::ptrdiff_t>(y + frame) * framed.width + frame);
    }
    // The middle moves with the picture: under a frame of 2, texel (0, 0) ends up at (2, 2).
    const PixelRect& middle = source.opaqueMiddle;
    if (!middle.IsEmpty()) {
        framed.opaqueMiddle = {middle.x0 + frame, middle.y0 + frame, middle.x1 + frame, middle.y1 + frame};
    }
    return framed;
}

}  // namespace

Texture::Texture(const Picture& picture) {
    // The byte count must match the size exactly, as the loop below reads four bytes for every
    // pixel without checking again.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() != static_cast<std::size_t>(picture.width) * picture.height * 4) {
        throw std::invalid_argument("a texture needs a picture with pixels");
    }
    Image full;
    full.width = picture.width;
    full.height = picture.height;
    full.pixels.resize(static_cast<std::size_t>(full.width) * full.height);
    const std::uint8_t* bytes = picture.rgba.data();
    for (std::size_t i = 0; i < full.pixels.size(); ++i) {
        full.pixels[i] = PremultipliedBytes(bytes + 4 * i);
        // Starts out true, and one alpha below 255 turns it off for good.
        full.opaque = full.opaque && bytes[4 * i + 3] == 255;
    }
    full.opaqueMiddle = OpaqueMiddle(full);
    // Halving down to a single texel.
    for (int width = full.width, height = full.height; width > 1 || height > 1; ++_levelCount) {
        // Must shrink exactly as Halved does, or the count would not match the levels made: 10 × 3
        // goes to 5 × 1, 2 × 1 and 1 × 1, four levels in all.
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
    }
    _levels.reserve(_levelCount);
    _levels.push_back(std::move(full));
    // Sized once and not grown later, so pointers from FramedLevelFor stay valid as other levels
    // are framed.
    _framed.resize(_levelCount);
}

const Texture::Image& Texture::LevelFor(float texelsPerPixel) const { return _levels[LevelIndexFor(texelsPerPixel)]; }

const Texture::Image* Texture::FramedLevelFor(float texelsPerPixel) const {
    const std::size_t index = LevelIndexFor(texelsPerPixel);
    const Image& level = _levels[index];
    if (level.width > kLargestFramed || level.height > kLargestFramed) {
        return nullptr;
    }
    Image& framed = _framed[index];
    if (framed.pixels.empty()) {
        framed = Framed(level, kFrame);
    }
    return &framed;
}

std::size_t Texture::LevelIndexFor(float texelsPerPixel) const {
    // Written as a negation so that NaN also ends up at the full picture.
    if (!(texelsPerPixel >= 2)) {
        return 0;
    }
    // ilogb rounds the base-2 logarithm down: 5 texels a pixel gives level 2, a quarter of the
    // size. The cap keeps huge scales at the single-texel level.
    const auto level = std::min(static_cast<std::size_t>(std::ilogb(texelsPerPixel)), _levelCount - 1);
    // Each level is halved from the one before, so asking for level 3 first also makes 1 and 2.
    while (_levels.size() <= level) {
        _levels.push_back(Halved(_levels.back()));
    }
    return level;
}

const Texture::Image& Texture::Resized(int width, int height, std::int64_t frame) const {
    // At its own size the resampling reads each texel whole: the picture itself is that copy.
    if (width == Width() && height == Height()) {
        return Full();
    }
    // Asking again renews the copy's stamp, which is what keeps it from DropResizedBefore.
    for (const auto& copy : _resized) {
        if (copy->image.width == width && copy->image.height == height) {
            copy->lastUsed = frame;
            return copy->image;
        }
    }
    // Both sizes must be above zero. The axis that shrinks more picks the level: 400 × 100 into
    // 100 × 50 gives 4 and 2, so level 2 at 100 × 25 is read and stretched in height.
    const float texelsPerPixel = std::max(static_cast<float>(Width()) / static_cast<float>(width),
                                          static_cast<float>(Height()) / static_cast<float>(height));
    const Image& source = LevelFor(texelsPerPixel);
    auto copy = std::make_unique<ResizedCopy>();
    copy->lastUsed = frame;
    Image& image = copy->image;
    image.width = width;
    image.height = height;
    image.opaque = source.opaque;
    image.pixels.resize(static_cast<std::size_t>(width) * height);
    // Pixel centres of the copy mapped onto the source, in 16.16 fixed point.
    const double stepX = static_cast<double>(source.width) / width;
    const double stepY = static_cast<double>(source.height) / height;
    for (int y = 0; y < height; ++y) {
        // The half-pixel shifts line up centres: 4 rows into 2 put row 0 at 0.5, or 32768, midway
        // between source rows 0 and 1. When enlarging, the first position can be negative, and
        // Sample then repeats the edge.
        const auto fy = static_cast<std::int32_t>(std::lround(((y + 0.5) * stepY - 0.5) * 65536));
        Pixel* out = image.pixels.data() + static_cast<std::ptrdiff_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            const auto fx = static_cast<std::int32_t>(std::lround(((x + 0.5) * stepX - 0.5) * 65536));
            out[x] = source.Sample(fx, fy);
        }
    }
    image.opaqueMiddle = OpaqueMiddle(image);
    // Moves just the pointer, so `image` still refers to the same copy afterwards.
    _resized.push_back(std::move(copy));
    return image;
}

void Texture::DropResizedBefore(std::int64_t frame) const {
    // A copy stamped with `frame` itself stays; references to the erased ones become invalid, so
    // callers must not hold them past this call.
    std::erase_if(_resized, [frame](const auto& copy) { return copy->lastUsed < frame; });
}

}  // namespace Torvane::Engine::Sdl
