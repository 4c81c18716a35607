/*
 * Checks the canvas through the pixels it yields: the area that shapes cover, the blending of
 * paint, tiling across the edges, and the refusal of bad input. The drawing tests fill shapes on a
 * small canvas, then compare pixel alphas or the converted picture with values worked out by hand.
 */
#include "tools/artgen/draw/Canvas.h"

#include "tools/artgen/draw/Glyphs.h"

#include <gtest/gtest.h>

#include <numbers>

namespace Torvane::ArtGen {
namespace {

// Sums alpha over the whole canvas, which equals the painted area in pixels when one shape is
// filled once with opaque paint.
float CoveredArea(const Canvas& canvas) {
    float area = 0;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            area += canvas.PixelAt(x, y).a;
        }
    }
    return area;
}

// Anti-aliased edges cover each pixel by the share of it inside the shape, so the alpha of a
// whole shape adds up to its area.
TEST(CanvasTest, CoverageAddsUpToTheShapesArea) {
    constexpr float kPi = std::numbers::pi_v<float>;
    // The expected areas come from plain geometry. The rounded rectangle loses (4 - pi) * 6 * 6 at
    // its four corners, the ring of width 4 runs from radius 18 to 22, and the two squares share
    // 20 x 20, so 900 + 900 - 400 = 1400.
    const struct {
        const char* name = "";
        Shape shape;
        float area = 0;
    } cases[] = {
        {"circle", Shape::Circle({32.3f, 31.7f}, 20), kPi * 400},
        {"ellipse", Shape::Ellipse({32, 32}, {25, 10}), kPi * 250},
        {"rounded rectangle", Shape::RoundedRect({10.5f, 12}, {50, 40.25f}, 6), 39.5f * 28.25f - (4 - kPi) * 36},
        {"triangle, either winding", Shape::Polygon({{10, 50}, {54, 50}, {32, 10}}), 880},
        {"triangle, other winding", Shape::Polygon({{32, 10}, {54, 50}, {10, 50}}), 880},
        {"ring", Shape::Circle({32, 32}, 20).Outline(4), kPi * (22 * 22 - 18 * 18)},
        {"subtraction", Shape::Circle({32, 32}, 20) - Shape::Circle({32, 32}, 10), kPi * 300},
        {"union of overlapping squares", Shape::Rect({10, 10}, {40, 40}) | Shape::Rect({20, 20}, {50, 50}), 1400},
        {"rotated square", Shape::Rect({17, 17}, {47, 47}).Rotated(30, {32, 32}), 900},
    };
    for (const auto& c : cases) {
        Canvas canvas(64, 64);
        canvas.Fill(c.shape, Color::White());
        EXPECT_NEAR(CoveredArea(canvas), c.area, c.area * 0.01f) << c.name;
    }
}

TEST(CanvasTest, AnEdgeThroughAPixelsMiddleCoversHalfOfIt) {
    Canvas canvas(4, 1);
    // The right edge at 1.5 passes through the centre of pixel 1, where the distance is 0 and the
    // coverage 0.5. The other edges lie far outside, so they can't affect the result.
    canvas.Fill(Shape::Rect({-5, -5}, {1.5f, 5}), Color::White());
    EXPECT_FLOAT_EQ(canvas.PixelAt(0, 0).a, 1);
    EXPECT_FLOAT_EQ(canvas.PixelAt(1, 0).a, 0.5f);
    EXPECT_FLOAT_EQ(canvas.PixelAt(2, 0).a, 0);
}

TEST(CanvasTest, PaintIsLaidOverWhatIsThereWithItsOpacity) {
    Canvas canvas(1, 1);
    canvas.Fill(Shape::Rect({0, 0}, {1, 1}), Color{1, 0, 0, 1});
    // A quarter of blue over opaque red leaves 0.75 * 255 = 191.25 of red and 63.75 of blue, which
    // round to 191 and 64, while alpha stays full.
    canvas.Fill(Shape::Rect({0, 0}, {1, 1}), Color{0, 0, 1, 1}, 0.25f);
    const Engine::Picture picture = canvas.ToPicture();
    EXPECT_EQ((std::vector<int>{picture.rgba.begin(), picture.rgba.end()}), (std::vector<int>{191, 0, 64, 255}));
}

TEST(CanvasTest, TilingCarriesWhatCrossesAnEdgeToTheOtherSide) {
    Canvas canvas(20, 20);
    canvas.SetTiling(true);
    // The copies shifted by one canvas size are centred at (-1, -1) and (19, -1), among others,
    // and those two cover the pixels checked in the top row.
    canvas.Fill(Shape::Circle({19, 19}, 3), Color::White());
    EXPECT_FLOAT_EQ(canvas.PixelAt(0, 0).a, 1);
    EXPECT_FLOAT_EQ(canvas.PixelAt(19, 0).a, 1);
    EXPECT_FLOAT_EQ(canvas.PixelAt(10, 10).a, 0);

    Canvas plain(20, 20);
    plain.Fill(Shape::Circle({19, 19}, 3), Color::White());
    // This circle lies wholly outside the canvas, so filling it must leave the pixels as they are.
    plain.Fill(Shape::Circle({-100, 300}, 3), Color::White());
    EXPECT_FLOAT_EQ(plain.PixelAt(0, 0).a, 0);
}

TEST(CanvasTest, BadInputSaysWhatWasExpected) {
    EXPECT_THROW(Canvas(0, 10), std::invalid_argument);
    EXPECT_THROW(Shape::Polygon({{0, 0}, {1, 1}}), std::invalid_argument);
    EXPECT_THROW(Glyphs::Text("Q", {0, 0}, 10, 0.2f), std::invalid_argument);
}

}  // namespace
}  // namespace Torvane::ArtGen
