/*
 * Measures, breaks and rasterizes UTF-8 text through one FreeType face. Text is decoded by
 * NextCodepoint, mapped to a glyph by GlyphFor and measured by AdvanceUnits in font units, which
 * the public methods scale by fontSize / _unitsPerEm. Layout answers from its kept results and
 * calls LayOut only on a miss. Advances are cached without a size, so one entry serves every font
 * size. Measuring and rasterizing load into the face's single glyph slot, so a glyph's data must
 * be read before the next load.
 */
#include "engine/ui/FontMetrics.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace Torvane::Engine::UI {

// Owns the FreeType handles. When the FontMetrics constructor throws, this already built member is
// still destroyed, so either handle may be null here.
struct FontMetrics::Library {
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    ~Library() {
        // The face goes first: FT_Done_FreeType also destroys the faces of its library, and the
        // face handle would dangle after it.
        if (face != nullptr) {
            FT_Done_Face(face);
        }
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }
};

// If loading throws, the static stays uninitialized and the next call tries again.
FontMetrics& FontMetrics::Default() {
    static FontMetrics metrics(TORVANE_FONT_FILE);
    return metrics;
}

FontMetrics::FontMetrics(const std::filesystem::path& fontFile) : _library(std::make_unique<Library>()) {
    if (FT_Init_FreeType(&_library->library) != 0) {
        throw std::runtime_error("FreeType could not start");
    }
    if (FT_New_Face(_library->library, fontFile.c_str(), 0, &_library->face) != 0) {
        throw std::runtime_error("cannot read the font " + fontFile.string() + ": expected a TrueType font file");
    }
    const FT_Face face = _library->face;
    _unitsPerEm = static_cast<float>(face->units_per_EM);
    _ascender = static_cast<float>(face->ascender);
    _lineGap = static_cast<float>(face->height);
    // -1 marks an advance not measured yet; 0 can't, since it is a valid advance.
    _asciiAdvances.fill(-1);
}

FontMetrics::~FontMetrics() = default;

// ASCII advances sit in a flat array and the rest in a hash map, so common text needs no hashing.
// A glyph that fails to load is cached with advance 0 and not tried again.
float FontMetrics::AdvanceUnits(char32_t codepoint) {
    if (codepoint < _asciiAdvances.size() && _asciiAdvances[codepoint] >= 0) {
        return _asciiAdvances[codepoint];
    }
    if (codepoint >= _asciiAdvances.size()) {
        if (auto found = _advances.find(codepoint); found != _advances.end()) {
            return found->second;
        }
    }
    const FT_Face face = _library->face;
    float advance = 0;
    const FT_UInt glyph = GlyphFor(codepoint);
    // FT_LOAD_NO_SCALE gives the advance in font units, whatever size Rasterize last set on the
    // face.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE) == 0) {
        advance = static_cast<float>(face->glyph->advance.x);
    }
    if (codepoint < _asciiAdvances.size()) {
        _asciiAdvances[codepoint] = advance;
    } else {
        _advances.emplace(codepoint, advance);
    }
    return advance;
}

float FontMetrics::Advance(char32_t codepoint, float fontSize) {
    return AdvanceUnits(codepoint) * fontSize / _unitsPerEm;
}

// Rounded up to whole pixels, so stacked lines advance by whole pixels: 2400 units at 2000 per em
// and size 16 make 19.2, hence 20.
float FontMetrics::LineHeight(float fontSize) const { return std::ceil(_lineGap * fontSize / _unitsPerEm); }

float FontMetrics::Ascent(float fontSize) const { return _ascender * fontSize / _unitsPerEm; }

// Adds plain advances without kerning; a newline counts like any other code point.
float FontMetrics::MeasureWidth(std::string_view text, float fontSize) {
    float units = 0;
    for (std::size_t position = 0; position < text.size();) {
        units += AdvanceUnits(NextCodepoint(text, position));
    }
    return units * fontSize / _unitsPerEm;
}

std::string FontMetrics::Ellipsize(std::string_view text, float fontSize, float maxWidth) {
    if (MeasureWidth(text, fontSize) <= maxWidth) {
        return std::string(text);
    }
    constexpr std::string_view kEllipsis = "\u2026";
    // Negative when the ellipsis alone is wider than maxWidth; the loop then stops at the first
    // code point and only the ellipsis is returned.
    const float room = maxWidth - MeasureWidth(kEllipsis, fontSize);
    std::size_t fits = 0;
    float width = 0;
    for (std::size_t position = 0; position < text.size();) {
        width += Advance(NextCodepoint(text, position), fontSize);
        if (width > room) {
            break;
        }
        // Taken after a whole code point, so the cut never splits a UTF-8 sequence.
        fits = position;
    }
    std::string_view start = text.substr(0, fits);
    while (!start.empty() && start.back() == ' ') {
        start.remove_suffix(1);
    }
    return std::string(start).append(kEllipsis);
}

const TextLayout& FontMetrics::Layout(std::string_view text, float fontSize, float maxWidth) {
    auto found = _layouts.find(text);
    if (found == _layouts.end()) {
        if (_layouts.size() >= kMaxKeptTexts) {
            _layouts.clear();
        }
        found = _layouts.emplace(std::string(text), std::vector<KeptLayout>{}).first;
    }
    std::vector<KeptLayout>& kept = found->second;
    for (const KeptLayout& entry : kept) {
        // Exact comparison is enough, as a repeated request passes the same floats; infinity
        // equals itself too.
        if (entry.fontSize == fontSize && entry.maxWidth == maxWidth) {
            return entry.layout;
        }
    }
    if (kept.size() >= kMaxLayoutsPerText) {
        // Drops the layout made first; a hit doesn't renew an entry. This and the push_back below
        // can move or destroy layouts returned earlier.
        kept.erase(kept.begin());
    }
    kept.push_back({fontSize, maxWidth, LayOut(text, fontSize, maxWidth)});
    return kept.back().layout;
}

// Greedy breaking in one pass: a line grows until a non-blank code point overflows it, then ends
// at the last blank or, without one, right before that code point.
TextLayout FontMetrics::LayOut(std::string_view text, float fontSize, float maxWidth) {
    TextLayout layout;
    layout.lineHeight = LineHeight(fontSize);
    layout.ascent = Ascent(fontSize);
    const float scale = fontSize / _unitsPerEm;
    // Widths are summed in font units; a line may hold `limit` units.
    const float limit = std::isfinite(maxWidth) ? maxWidth / scale : std::numeric_limits<float>::infinity();

    std::size_t lineBegin = 0;
    float lineUnits = 0;
    // The last place a line may end: after a word, before the blanks that follow it.
    std::size_t wordEnd = std::string_view::npos;
    float wordEndUnits = 0;
    std::size_t nextWord = 0;  // where the text goes on after that break
    bool inBlanks = false;

    // Closes the line at `end` and starts the next at `next`; the bytes between them, blanks or a
    // newline, belong to no line.
    auto endLine = [&](std::size_t end, float units, std::size_t next) {
        layout.lines.push_back({lineBegin, end, units * scale});
        lineBegin = next;
        wordEnd = std::string_view::npos;
        lineUnits = 0;
    };

    for (std::size_t position = 0; position < text.size();) {
        const std::size_t start = position;
        const char32_t c = NextCodepoint(text, position);
        if (c == '\n') {
            // Blanks right before the newline are left out of the line and its width.
            endLine(inBlanks && wordEnd != std::string_view::npos ? wordEnd : start,
                    inBlanks && wordEnd != std::string_view::npos ? wordEndUnits : lineUnits, position);
            inBlanks = false;
            continue;
        }
        const float advance = AdvanceUnits(c);
        // Blanks never overflow a line themselves. Only the first of a run sets the break, so the
        // whole run is dropped if the line ends there.
        if (c == ' ') {
            if (!inBlanks) {
                wordEnd = start;
                wordEndUnits = lineUnits;
                inBlanks = true;
            }
            lineUnits += advance;
            nextWord = position;
            continue;
        }
        if (inBlanks) {
            nextWord = start;
            inBlanks = false;
        }
        // `start > lineBegin` leaves at least one code point on each wrapped line, however narrow
        // the limit.
        if (lineUnits + advance > limit && start > lineBegin) {
            // Blanks that open a line are no break, which would leave an empty line before them.
            if (wordEnd != std::string_view::npos && wordEnd > lineBegin) {
                // Move the word begun after the last blank to a new line.
                const std::size_t carryFrom = nextWord;
                // With advances of 10 and a limit of 45, "aa bb" overflows at the second b: the
                // line becomes bytes 0 to 2, 20 wide, and the first b is measured again as the
                // start of the next line.
                endLine(wordEnd, wordEndUnits, carryFrom);
                for (std::size_t p = carryFrom; p < start;) {
                    lineUnits += AdvanceUnits(NextCodepoint(text, p));
                }
            } else {
                endLine(start, lineUnits, start);  // one word wider than the line
            }
        }
        lineUnits += advance;
    }
    // Runs for every text, so empty text gives one empty line and a final newline is followed by
    // one.
    if (inBlanks && wordEnd != std::string_view::npos) {
        endLine(wordEnd, wordEndUnits, text.size());
    } else {
        endLine(text.size(), lineUnits, text.size());
    }
    for (const auto& line : layout.lines) {
        layout.width = std::max(layout.width, line.width);
    }
    layout.height = layout.lineHeight * static_cast<float>(layout.lines.size());
    return layout;
}

GlyphBitmap FontMetrics::Rasterize(char32_t codepoint, float fontSize) {
    const FT_Face face = _library->face;
    GlyphBitmap bitmap;
    // The size is in 1/64 points, and at 72 dpi a point is a pixel: 13.5 becomes 864.
    FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(fontSize * 64)), 72, 72);
    // Unhinted, to match the unhinted advances. A failed load returns an empty 0 by 0 bitmap.
    if (FT_Load_Glyph(face, GlyphFor(codepoint), FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) {
        return bitmap;
    }
    const FT_Bitmap& source = face->glyph->bitmap;
    bitmap.width = static_cast<int>(source.width);
    bitmap.height = static_cast<int>(source.rows);
    bitmap.left = face->glyph->bitmap_left;
    bitmap.top = face->glyph->bitmap_top;
    bitmap.coverage.resize(static_cast<std::size_t>(bitmap.width) * bitmap.height);
    for (int y = 0; y < bitmap.height; ++y) {
        // FreeType's rows are `pitch` bytes apart, which may differ from the width, so rows are
        // copied one by one into a tightly packed buffer.
        const unsigned char* row = source.buffer + static_cast<std::ptrdiff_t>(y) * source.pitch;
        std::copy(row, row + bitmap.width, bitmap.coverage.begin() + static_cast<std::ptrdiff_t>(y) * bitmap.width);
    }
    return bitmap;
}

// Measuring and drawing both come through here, so a substituted glyph is drawn with the advance
// it was measured with.
unsigned FontMetrics::GlyphFor(char32_t codepoint) const {
    const FT_Face face = _library->face;
    if (const FT_UInt glyph = FT_Get_Char_Index(face, codepoint); glyph != 0) {
        return glyph;
    }
    // The font has no full-width forms (the server's texts use a full-width comma): they are drawn
    // with their ASCII twins rather than as missing-glyph boxes.
    constexpr char32_t kFullWidthFirst = 0xFF01;
    constexpr char32_t kFullWidthLast = 0xFF5E;
    constexpr char32_t kFullWidthOffset = 0xFEE0;
    constexpr char32_t kIdeographicSpace = 0x3000;
    if (codepoint >= kFullWidthFirst && codepoint <= kFullWidthLast) {
        // U+FF0C minus 0xFEE0 is 0x2C, the ASCII comma.
        return FT_Get_Char_Index(face, codepoint - kFullWidthOffset);
    }
    if (codepoint == kIdeographicSpace) {
        return FT_Get_Char_Index(face, U' ');
    }
    return 0;
}

// `position` must be below text.size(). Each call moves it by at least one byte, so loops over a
// text end even on malformed input.
char32_t FontMetrics::NextCodepoint(std::string_view text, std::size_t& position) {
    constexpr char32_t kReplacement = 0xFFFD;
    // Plain char may be signed; without the cast, bytes from 0x80 up could compare as negative.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(position++);
    if (first < 0x80) {
        return first;
    }
    int extra = 0;
    char32_t codepoint = 0;
    if ((first & 0xE0) == 0xC0) {
        extra = 1;
        codepoint = first & 0x1F;
    } else if ((first & 0xF0) == 0xE0) {
        extra = 2;
        codepoint = first & 0x0F;
    } else if ((first & 0xF8) == 0xF0) {
        extra = 3;
        codepoint = first & 0x07;
    } else {
        return kReplacement;
    }
    for (int i = 0; i < extra; ++i) {
        // The byte that breaks a sequence isn't consumed, so the next call reads it as a first
        // byte.
        if (position >= text.size() || (byte(position) & 0xC0) != 0x80) {
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 80 A6 goes from 0x2 to 0x80 to 0x2026.
        codepoint = (codepoint << 6) | (byte(position++) & 0x3F);
    }
    return codepoint;
}

}  // namespace Torvane::Engine::UI
