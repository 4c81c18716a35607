#include "tools/artgen/draw/ArcadeStyle.h"
#include "tools/artgen/draw/Emblems.h"
#include "tools/artgen/draw/Palette.h"
#include "tools/artgen/sprites/SpriteGroups.h"

namespace Torvane::ArtGen {
namespace {

constexpr int kSize = 256;
const Look kLook = Look::ForSize(kSize);

void Wood(Canvas& canvas, const Shape& shape) {
    ArcadeStyle::Body(
        canvas, shape,
        Paint::Vertical(shape.GetBounds().top, shape.GetBounds().bottom, Palette::kWoodLight, Palette::kWoodDark),
        kLook);
}

void Gold(Canvas& canvas, const Shape& shape) {
    ArcadeStyle::Body(
        canvas, shape,
        Paint::Vertical(shape.GetBounds().top, shape.GetBounds().bottom, Palette::kGoldLight, Palette::kGoldDark),
        kLook);
}

// The chest's box: planks bound by gold bands, the same open or closed.
void Box(Canvas& canvas) {
    const Shape box = Shape::RoundedRect({32, 130}, {224, 228}, 14);
    ArcadeStyle::Shadow(canvas, box, kLook);
    Wood(canvas, box);
    canvas.Fill(Shape::Rect({34, 176}, {222, 180}), Palette::kWoodDark, 0.7f);
    Gold(canvas, Shape::RoundedRect({52, 128}, {76, 230}, 4));
    Gold(canvas, Shape::RoundedRect({180, 128}, {204, 230}, 4));
}

void Lock(Canvas& canvas) {
    Gold(canvas, Shape::RoundedRect({108, 118}, {148, 166}, 10));
    canvas.Fill(Shape::Circle({128, 136}, 6) | Shape::Polygon({{124, 138}, {132, 138}, {134, 154}, {122, 154}}),
                Palette::kInk);
}

void DrawClosed(Canvas& canvas) {
    Box(canvas);
    const Shape lid = Shape::RoundedRect({26, 66}, {230, 138}, 30) & Shape::Rect({0, 0}, {256, 138});
    Wood(canvas, lid);
    Gold(canvas, Shape::RoundedRect({52, 64}, {76, 140}, 4));
    Gold(canvas, Shape::RoundedRect({180, 64}, {204, 140}, 4));
    Gold(canvas, Shape::RoundedRect({26, 128}, {230, 142}, 4));
    Lock(canvas);
    ArcadeStyle::Gloss(canvas, lid, 0.3f);
}

// Open: the lid thrown back, light pouring out over a heap of coins and gems.
void DrawOpen(Canvas& canvas) {
    std::vector<Shape> rays;
    for (int i = 0; i < 9; ++i) {
        const float angle = 200.0f + 17.5f * i;
        rays.push_back(
            Shape::Polygon({{128, 140}, Polar({128, 140}, 150, angle - 5), Polar({128, 140}, 150, angle + 5)}));
    }
    canvas.FillSoft(Shape::Circle({128, 120}, 60), 50, WithAlpha(Palette::kGoldLight, 0.8f));
    canvas.Fill(Shape::UnionOf(std::move(rays)),
                Paint::Radial({128, 140}, 150,
                              {{0, WithAlpha(Palette::kCream, 0.9f)}, {1, WithAlpha(Palette::kGoldLight, 0)}}));
    const Shape lid = Shape::Polygon({{40, 106}, {216, 106}, {236, 30}, {20, 30}});
    Wood(canvas, lid);
    canvas.Fill(lid.Grown(-12), Palette::kWoodDark, 0.6f);
    Gold(canvas, Shape::Polygon({{56, 106}, {78, 106}, {72, 30}, {48, 30}}));
    Gold(canvas, Shape::Polygon({{178, 106}, {200, 106}, {208, 30}, {184, 30}}));
    Box(canvas);
    canvas.Fill(Shape::RoundedRect({42, 124}, {214, 140}, 6), Palette::kInk);
    for (int i = 0; i < 6; ++i) {
        Emblems::Coin(canvas, {62.0f + i * 26.0f, 122.0f - (i % 2) * 10.0f}, 18, 3);
    }
    const Shape gem = Shape::Polygon({{112, 96}, {128, 84}, {144, 96}, {128, 120}});
    ArcadeStyle::Body(canvas, gem, Paint::Vertical(84, 120, Palette::kCyanLight, Palette::kCyanDark),
                      Look::ForSize(120));
    Emblems::Twinkle(canvas, {70, 70}, 16);
    Emblems::Twinkle(canvas, {190, 56}, 12);
    Lock(canvas);
}

}  // namespace

std::vector<SpriteSpec> ChestSprites() {
    return {
        {"chest-closed", kSize, kSize, DrawClosed},
        {"chest-open", kSize, kSize, DrawOpen},
    };
}

}  // namespace Torvane::ArtGen
