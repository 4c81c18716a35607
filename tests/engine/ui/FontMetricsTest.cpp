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

}  // namespace
}  // namespace Torvane::Engine::UI
