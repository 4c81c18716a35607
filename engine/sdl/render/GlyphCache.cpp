#include "engine/sdl/render/GlyphCache.h"

#include <algorithm>
#include <cmath>

namespace Torvane::Engine::Sdl {

const UI::GlyphBitmap& GlyphCache::Get(char32_t codepoint, float pixelSize) {
    const auto steps = static_cast<std::uint64_t>(std::clamp(std::lround(pixelSize / kSizeStep), 1L, 0xFFFFL));
    const std::uint64_t key = (static_cast<std::uint64_t>(codepoint) << 16) | steps;
    auto found = _glyphs.find(key);
    if (found == _glyphs.end()) {
        found = _glyphs.emplace(key, Entry{_font.Rasterize(codepoint, static_cast<float>(steps) * kSizeStep), 0}).first;
    }
    found->second.lastUsed = _frame;
    return found->second.bitmap;
}

void GlyphCache::EndFrame() {
    if (_glyphs.size() > kMaxGlyphs) {
        const std::int64_t oldest = _frame - kKeepFrames;
        std::erase_if(_glyphs, [oldest](const auto& entry) { return entry.second.lastUsed < oldest; });
    }
    ++_frame;
}

}  // namespace Torvane::Engine::Sdl
