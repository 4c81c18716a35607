#pragma once

#include "engine/core/TextMap.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Torvane::Engine::UI {

// One line of laid-out text: a byte range of the text and its width.
struct TextLine {
    std::size_t begin = 0;
    std::size_t end = 0;
    float width = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0;   // the widest line
    float height = 0;  // lines times the line height
    float lineHeight = 0;
    float ascent = 0;  // baseline below the top of a line
};

// An 8-bit coverage bitmap of one glyph and where it sits against the pen position.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;  // from the pen to the bitmap's left edge
    int top = 0;   // from the baseline up to the bitmap's top edge
    std::vector<std::uint8_t> coverage;
};

// Text measured from one font file with FreeType, the same way headless and on the desktop, so
// layout positions in tests are those on screen. Metrics are unhinted and scale linearly with
// the font size (panel pixels). Main thread only.
class FontMetrics {
public:
    // DejaVu Sans, the font of every UI document; loaded on first use.
    static FontMetrics& Default();

    // Throws std::runtime_error when the file is missing or no font FreeType reads.
    explicit FontMetrics(const std::filesystem::path& fontFile);
    ~FontMetrics();
    FontMetrics(const FontMetrics&) = delete;
    FontMetrics& operator=(const FontMetrics&) = delete;

    float Advance(char32_t codepoint, float fontSize);
    float LineHeight(float fontSize) const;
    float Ascent(float fontSize) const;
    float MeasureWidth(std::string_view text, float fontSize);
    // The longest start of one line of `text` that fits `maxWidth` with an ellipsis after it,
    // trailing spaces dropped, and the ellipsis; the text itself when it fits whole.
    std::string Ellipsize(std::string_view text, float fontSize, float maxWidth);
    // Breaks at spaces (a word longer than the width breaks between letters) and at newlines;
    // an infinite `maxWidth` only breaks at newlines. Empty text is one empty line. Layouts are
    // kept (lists show the same texts row after row, and each frame draws what the last one did);
    // the one returned stays valid until the next call.
    const TextLayout& Layout(std::string_view text, float fontSize, float maxWidth);
    GlyphBitmap Rasterize(char32_t codepoint, float fontSize);

    // The next code point of UTF-8 `text` at `position`, which moves past it; a malformed
    // sequence reads as U+FFFD.
    static char32_t NextCodepoint(std::string_view text, std::size_t& position);

    // Past this many texts the kept layouts are forgotten (typing makes each text a new one); a
    // text keeps its layouts for this many sizes and widths (a label that grows makes new ones).
    static constexpr std::size_t kMaxKeptTexts = 4096;
    static constexpr std::size_t kMaxLayoutsPerText = 8;

private:
    struct KeptLayout {
        float fontSize = 0;
        float maxWidth = 0;
        TextLayout layout;
    };
    TextLayout LayOut(std::string_view text, float fontSize, float maxWidth);
    float AdvanceUnits(char32_t codepoint);
    // The face's glyph index for a code point; 0 (the missing-glyph box) when there is none.
    unsigned GlyphFor(char32_t codepoint) const;

    struct Library;
    std::unique_ptr<Library> _library;
    float _unitsPerEm = 1;
    float _ascender = 0;
    float _lineGap = 0;  // the face's line spacing in font units
    std::array<float, 128> _asciiAdvances{};
    std::unordered_map<char32_t, float> _advances;
    TextMap<std::vector<KeptLayout>> _layouts;
};

}  // namespace Torvane::Engine::UI
