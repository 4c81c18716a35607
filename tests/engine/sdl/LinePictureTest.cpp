#include "engine/sdl/render/LinePicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace Torvane::Engine::Sdl {
namespace {

// A mask of one coverage all over.
UI::GlyphBitmap Block(int width, int height, std::uint8_t coverage) {
    return {width, height, 0, 0, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height), coverage)};
}

// A ground of every hue, so that a blend off by one shows in some channel.
Frame Ground() {
    Frame frame(24, 16);
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            frame.Row(y)[x] = Pixels::Pack(x * 10 + 7, y * 15 + 3, (x * 37 + y * 53) % 256, 255);
        }
    }
    return frame;
}

// Marks piled up to five deep, an opaque one over part of the pile and more above it, drawn as
// one picture: to the pixel what drawing each mark in turn makes, whole or clipped.
TEST(LinePictureTest, DrawsWhatItsMarksDrawnInTurnMake) {
    const UI::GlyphBitmap soft = Block(9, 7, 140);
    const UI::GlyphBitmap faint = Block(5, 9, 9);
    const UI::GlyphBitmap full = Block(4, 4, 255);
    constexpr Pixel kRim = Pixels::Pack(0, 0, 0, 255);
    constexpr Pixel kInk = Pixels::Pack(250, 200, 40, 255);
    constexpr Pixel kGlass = Pixels::Pack(60, 90, 30, 120);
    const std::vector<LinePicture::Mark> marks{
        {&soft, 0, 0, kRim},    {&soft, 3, 2, kRim},  {&faint, 2, -1, kRim}, {&soft, 5, 1, kGlass}, {&full, 4, 2, kInk},
        {&faint, 4, 1, kGlass}, {&full, 10, 3, kInk}, {&soft, 6, 3, kGlass}, {&faint, 1, 2, kInk},
    };
    const LinePicture picture(marks);
    for (const PixelRect clip : {PixelRect{0, 0, 24, 16}, PixelRect{6, 4, 13, 9}}) {
        Frame expected = Ground();
        Painter expectedPainter(expected, 1);
        expectedPainter.SetClip(clip);
        for (const LinePicture::Mark& mark : marks) {
            expectedPainter.DrawGlyph(*mark.glyph, 3 + mark.x, 4 + mark.y, mark.colour);
        }
        Frame drawn = Ground();
        Painter drawnPainter(drawn, 1);
        drawnPainter.SetClip(clip);
        picture.Draw(drawnPainter, 3, 4);

        for (int y = 0; y < drawn.Height(); ++y) {
            for (int x = 0; x < drawn.Width(); ++x) {
                ASSERT_EQ(drawn.Row(y)[x], expected.Row(y)[x])
                    << "pixel " << x << ", " << y << " in a clip from " << clip.x0 << ", " << clip.y0;
            }
        }
    }
}

}  // namespace
}  // namespace Torvane::Engine::Sdl
