/*
 * Compares two ways of drawing the same text on equal grounds, pixel by pixel. The first test sets
 * the rim drawn in one go against four shifted copies of the line and allows for rounding. The
 * second sets DrawOutlined, over several frames, against a separate rim and line and allows no
 * difference. Both also check that something was drawn at all, since two untouched frames would
 * match too.
 */
#include "engine/sdl/render/TextPainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace Torvane::Engine::Sdl {
namespace {

// A ground of every hue, so that a rim darkening it wrongly shows in some channel.
Frame ColouredGround(int width, int height) {
    Frame frame(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The ground is opaque, and the third channel wraps at 256 to vary quickly between
            // neighbouring pixels.
            frame.Row(y)[x] = Pixels::Pack(x * 255 / width, y * 255 / height, (x * 7 + y * 13) % 256, 255);
        }
    }
    return frame;
}

// Compares the four bytes of a pixel whatever channel each one holds. Each byte is masked out and
// made an int before the subtraction, as unsigned values would wrap below zero.
int LargestChannelDifference(Pixel a, Pixel b) {
    int largest = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        largest =
            std::max(largest, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    }
    return largest;
}

TEST(TextPainterTest, AStraightRimInOneDrawDarkensTheGroundAsItsFourCopiesDo) {
    constexpr int kWidth = 120;
    constexpr int kHeight = 48;
    constexpr std::string_view kText = "Rim 42";
    constexpr std::uint8_t kAlpha = 153;
    GlyphCache glyphs(UI::FontMetrics::Default());
    TextPainter text(glyphs);
    const Affine at = Affine::Translation(10, 34);
    for (const int rim : {1, 2}) {
        Frame copies = ColouredGround(kWidth, kHeight);
        Painter copiesPainter(copies, 1);
        // The copies are shifted to the four diagonal corners. An alpha of 153 is 0.6, so where
        // all four cover a pixel fully, 0.4 to the fourth power, about 2.6%, of the ground is
        // left; the single draw has to reach the same darkness.
        for (const auto& [dx, dy] : {std::pair{-rim, -rim}, {rim, -rim}, {-rim, rim}, {rim, rim}}) {
            text.DrawLine(copiesPainter, kText, 28,
                          Affine::Translation(static_cast<float>(dx), static_cast<float>(dy)) * at, {0, 0},
                          Pixels::Pack(0, 0, 0, kAlpha));
        }
        Frame once = ColouredGround(kWidth, kHeight);
        Painter oncePainter(once, 1);
        text.DrawRim(oncePainter, kText, 28, at, {0, 0}, rim, kAlpha);

        int largest = 0;
        int darkened = 0;
        const Frame ground = ColouredGround(kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                largest = std::max(largest, LargestChannelDifference(copies.Row(y)[x], once.Row(y)[x]));
                darkened += once.Row(y)[x] != ground.Row(y)[x] ? 1 : 0;
            }
        }
        // Four blends round four times and a single one may round differently, hence the one step
        // of tolerance in a channel.
        EXPECT_LE(largest, 1) << "rim " << rim;
        // Guards against a match of two frames in which hardly anything was drawn.
        EXPECT_GT(darkened, 200) << "rim " << rim;
    }
}

// A straight outlined line drawn alike frame after frame comes from a kept picture: to the pixel
// what its rim and glyphs drawn one by one make, wherever between pixels the pen lands, clipped
// or off the frame.
TEST(TextPainterTest, AKeptOutlinedLineDrawsTheSamePixelsAsItsRimAndGlyphsOneByOne) {
    constexpr int kWidth = 160;
    constexpr int kHeight = 60;
    constexpr PixelRect kWhole{0, 0, kWidth, kHeight};
    struct Case {
        std::string_view text;
        float fontSize;
        float x;
        Pixel colour;
        int rim;
        PixelRect clip;
    };
    // The cases vary the fraction of a pixel at which the pen starts, the opacity of the glyphs
    // and the clip. The last begins left of the frame, at -6.3, so part of its line is cut off.
    const Case cases[] = {
        {"300", 22, 10.2f, Pixels::Pack(255, 255, 255, 255), 1, kWhole},
        {"300", 22, 10.7f, Pixels::Pack(255, 255, 255, 255), 1, kWhole},  // the pens round the other way
        {"+12.5", 30, 4.5f, Pixels::Pack(120, 96, 0, 160), 2, kWhole},    // glyphs that let the rim through
        {"Wj 7", 18, -6.3f, Pixels::Pack(255, 210, 0, 255), 1, {20, 10, 90, 40}},
    };
    GlyphCache glyphs(UI::FontMetrics::Default());
    // Lives across all cases and frames, so whatever it keeps from one line must not show up in
    // the next. The reference painter is a separate object and never draws an outlined line.
    TextPainter kept(glyphs);
    TextPainter oneByOne(glyphs);
    for (const Case& line : cases) {
        const Affine at = Affine::Translation(line.x, 40);
        // Runs one frame past kSteadyFrames and compares each frame, so a change from drawing
        // afresh to using the kept picture may not alter a pixel on the way.
        for (int frame = 1; frame <= TextPainter::kSteadyFrames + 1; ++frame) {
            Frame expected = ColouredGround(kWidth, kHeight);
            Painter expectedPainter(expected, 1);
            expectedPainter.SetClip(line.clip);
            // The rim goes first and the glyphs over it; with translucent glyphs the opposite
            // order would give other colours.
            oneByOne.DrawRim(expectedPainter, line.text, line.fontSize, at, {0, 0}, line.rim, 153);
            oneByOne.DrawLine(expectedPainter, line.text, line.fontSize, at, {0, 0}, line.colour);
            Frame drawn = ColouredGround(kWidth, kHeight);
            Painter drawnPainter(drawn, 1);
            drawnPainter.SetClip(line.clip);
            kept.DrawOutlined(drawnPainter, line.text, line.fontSize, at, {0, 0}, line.colour, line.rim, 153);

            const std::size_t pixels = static_cast<std::size_t>(kWidth) * kHeight;
            EXPECT_TRUE(std::equal(expected.Data(), expected.Data() + pixels, drawn.Data()))
                << "\"" << line.text << "\" at " << line.x << " in frame " << frame;
            EXPECT_FALSE(std::equal(expected.Data(), expected.Data() + pixels, ColouredGround(kWidth, kHeight).Data()));
            // Comes after both painters have drawn, so that each pass of the loop is one frame to
            // the glyph cache they share.
            glyphs.EndFrame();
        }
    }
}

}  // namespace
}  // namespace Torvane::Engine::Sdl
