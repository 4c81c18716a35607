#include "engine/sdl/render/GlyphCache.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace Torvane::Engine::Sdl {

namespace {

constexpr int kMostRim = 0xFF;

// Code point and size step in the low 37 bits; a rim's width and alpha above them (none for a glyph).
std::uint64_t GlyphKey(char32_t codepoint, float pixelSize) {
    return (static_cast<std::uint64_t>(codepoint) << 16) | GlyphCache::SizeStep(pixelSize);
}

float SizeOf(std::uint64_t key) { return static_cast<float>(key & 0xFFFF) * GlyphCache::kSizeStep; }

}  // namespace

std::uint32_t GlyphCache::SizeStep(float pixelSize) {
    return static_cast<std::uint32_t>(std::clamp(std::lround(pixelSize / kSizeStep), 1L, 0xFFFFL));
}

const UI::GlyphBitmap& GlyphCache::Get(char32_t codepoint, float pixelSize) {
    const std::uint64_t key = GlyphKey(codepoint, pixelSize);
    Entry& entry = Find(key);
    if (entry.lastUsed < 0) {
        entry.bitmap = _font.Rasterize(codepoint, SizeOf(key));
    }
    entry.lastUsed = _frame;
    return entry.bitmap;
}

const UI::GlyphBitmap& GlyphCache::Rim(char32_t codepoint, float pixelSize, int rim, std::uint8_t alpha) {
    rim = std::clamp(rim, 1, kMostRim);
    const std::uint64_t key = GlyphKey(codepoint, pixelSize) | (static_cast<std::uint64_t>(rim) << 37) |
                              (static_cast<std::uint64_t>(alpha) << 45);
    Entry& entry = Find(key);
    if (entry.lastUsed < 0) {
        // Entries stay where they are as the map grows, so `entry` outlives adding the glyph.
        entry.bitmap = RimOf(Get(codepoint, pixelSize), rim, alpha);
    }
    entry.lastUsed = _frame;
    return entry.bitmap;
}

GlyphCache::Entry& GlyphCache::Find(std::uint64_t key) { return _glyphs.try_emplace(key, Entry{{}, -1}).first->second; }

UI::GlyphBitmap GlyphCache::RimOf(const UI::GlyphBitmap& glyph, int rim, std::uint8_t alpha) {
    if (glyph.width <= 0 || glyph.height <= 0) {
        return {};
    }
    UI::GlyphBitmap out{glyph.width + 2 * rim, glyph.height + 2 * rim, glyph.left - rim, glyph.top + rim, {}};
    out.coverage.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    // What each copy lets through over a pixel, by the glyph's coverage there.
    const float weight = static_cast<float>(alpha) / (255.0f * 255.0f);
    std::array<float, 256> through{};
    for (std::size_t c = 0; c < through.size(); ++c) {
        through[c] = 1 - weight * static_cast<float>(c);
    }
    // The glyph with a clear margin of two rims all round, so that every copy's pixel can be read
    // without a bounds test: mask pixel (x, y) lies over padded pixels (x, y) to (x + 2 rim, y + 2 rim).
    const int shift = 2 * rim;
    const int paddedWidth = glyph.width + 2 * shift;
    std::vector<std::uint8_t> padded(static_cast<std::size_t>(paddedWidth) *
                                     static_cast<std::size_t>(glyph.height + 2 * shift));
    for (int y = 0; y < glyph.height; ++y) {
        std::copy_n(glyph.coverage.data() + static_cast<std::ptrdiff_t>(y) * glyph.width, glyph.width,
                    padded.data() + static_cast<std::ptrdiff_t>(y + shift) * paddedWidth + shift);
    }
    for (int y = 0; y < out.height; ++y) {
        const std::uint8_t* above = padded.data() + static_cast<std::ptrdiff_t>(y) * paddedWidth;
        const std::uint8_t* below = above + static_cast<std::ptrdiff_t>(shift) * paddedWidth;
        std::uint8_t* row = out.coverage.data() + static_cast<std::ptrdiff_t>(y) * out.width;
        for (int x = 0; x < out.width; ++x) {
            // The four copies in the order the product has always taken them.
            float left = 1;
            left *= through[below[x + shift]];
            left *= through[below[x]];
            left *= through[above[x + shift]];
            left *= through[above[x]];
            // Rounded half away from zero as std::lround does; `covered - whole` is exact.
            const float covered = 255 * (1 - left);
            const auto whole = static_cast<int>(covered);
            row[x] = static_cast<std::uint8_t>(whole + (covered - static_cast<float>(whole) >= 0.5f ? 1 : 0));
        }
    }
    return out;
}

void GlyphCache::EndFrame() {
    if (_glyphs.size() > kMaxGlyphs) {
        const std::int64_t oldest = _frame - kKeepFrames;
        std::erase_if(_glyphs, [oldest](const auto& entry) { return entry.second.lastUsed < oldest; });
    }
    ++_frame;
}

}  // namespace Torvane::Engine::Sdl
