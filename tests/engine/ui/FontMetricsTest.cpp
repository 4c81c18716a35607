/*
 * Checks how the shared default font measures, draws and shortens text. Missing full-width
 * characters borrow the glyph and advance of their ASCII form, and text that is too wide is cut at
 * a whole code point and closed with an ellipsis. Widths are taken from the same font, so the
 * tests do not depend on fixed pixel numbers.
 */
#include "engine/ui/FontMetrics.h"

#include <gtest/gtest.h>

namespace Torvane::Engine::UI {
namespace {

TEST(FontMetricsTest, FullWidthFormsTheFontLacksAreShownWithTheirAsciiTwins) {
    auto& fonts = FontMetrics::Default();
    const char32_t fullWidthComma = 0xFF0C;

    EXPECT_FLOAT_EQ(fonts.Advance(fullWidthComma, 40), fonts.Advance(U',', 40));
    const GlyphBitmap drawn = fonts.Rasterize(fullWidthComma, 40);
    const GlyphBitmap comma = fonts.Rasterize(U',', 40);
    EXPECT_EQ(drawn.coverage, comma.coverage);
    EXPECT_NE(fonts.Rasterize(0x4E2D, 40).coverage, comma.coverage);  // a glyph it really lacks stays a box
}

TEST(FontMetricsTest, ALineTooLongForItsWidthEndsInAnEllipsisWithinIt) {
    auto& fonts = FontMetrics::Default();
    // The limit is exactly the text's own width, so the first check also shows that an equal width
    // still fits.
    const float width = fonts.MeasureWidth("Zo\u00eb \u00d1\u00fa\u00f1ez", 40);

    EXPECT_EQ(fonts.Ellipsize("Zo\u00eb \u00d1\u00fa\u00f1ez", 40, width), "Zo\u00eb \u00d1\u00fa\u00f1ez")
        << "fits whole";
    const std::string cut = fonts.Ellipsize("Zo\u00eb \u00d1\u00fa\u00f1ez-\u00c5str\u00f6m", 40, width);
    EXPECT_EQ(cut.rfind("Zo\u00eb \u00d1\u00fa", 0), 0U) << cut;
    EXPECT_TRUE(cut.ends_with("\u2026")) << cut;
    EXPECT_LE(fonts.MeasureWidth(cut, 40), width);
    // The width has room for the space before the ellipsis, yet the result leaves it out.
    EXPECT_EQ(fonts.Ellipsize("Zo\u00eb \u00d1\u00fa\u00f1ez", 40, fonts.MeasureWidth("Zo\u00eb \u2026", 40)),
              "Zo\u00eb\u2026")
        << "no space before the ellipsis, and no code point split";
    // The ellipsis is returned even when the width is as small as 1, so a caller cannot rely on an
    // empty result.
    EXPECT_EQ(fonts.Ellipsize("WWWW", 40, 1), "\u2026") << "no room for a letter";
}

}  // namespace
}  // namespace Torvane::Engine::UI
