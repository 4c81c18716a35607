#pragma once

#include "engine/ui/FontMetrics.h"

#include <cstdint>
#include <unordered_map>

namespace Torvane::Engine::Sdl {

// Glyph bitmaps of the UI font, rasterised by the same FreeType face that measures the layout
// (so text lands where layout put it), kept by code point and pixel size. Sizes are rounded to
// half pixels: text that grows smoothly reuses bitmaps instead of rasterising every frame.
class GlyphCache {
public:
    static constexpr float kSizeStep = 0.5f;
    // Past this many bitmaps, those unused for kKeepFrames frames are dropped.
    static constexpr std::size_t kMaxGlyphs = 4096;
    static constexpr std::int64_t kKeepFrames = 60;

    explicit GlyphCache(UI::FontMetrics& font) : _font(font) {}

    UI::FontMetrics& Font() { return _font; }
    // Sizes within one step share their bitmaps: the step of `pixelSize`.
    static std::uint32_t SizeStep(float pixelSize);
    const UI::GlyphBitmap& Get(char32_t codepoint, float pixelSize);
    // What four copies of the glyph at `alpha` (0 to 255), shifted `rim` pixels along each
    // diagonal, cover together: 1 - Π(1 - alpha·c). Drawn once opaque, it darkens what lies
    // beneath as the four copies drawn one over another do, in one draw.
    const UI::GlyphBitmap& Rim(char32_t codepoint, float pixelSize, int rim, std::uint8_t alpha);
    // Ends a frame: once there are many bitmaps, drops those unused for a while.
    void EndFrame();
    // The frame being drawn, counted by EndFrame.
    std::int64_t CurrentFrame() const { return _frame; }

private:
    struct Entry {
        UI::GlyphBitmap bitmap;
        std::int64_t lastUsed = 0;
    };

    static UI::GlyphBitmap RimOf(const UI::GlyphBitmap& glyph, int rim, std::uint8_t alpha);
    Entry& Find(std::uint64_t key);

    UI::FontMetrics& _font;
    std::unordered_map<std::uint64_t, Entry> _glyphs;
    std::int64_t _frame = 0;
};

}  // namespace Torvane::Engine::Sdl
