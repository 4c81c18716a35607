/*
 * Paints a treasure chest shut and open on a 256 by 256 canvas, in layers where each later fill
 * covers what lies beneath it. Both drawings put the same box at the same coordinates, so the
 * chest stays in place when one sprite replaces the other. ChestSprites pairs the drawing
 * functions with names and sizes, and they paint only when called with a canvas.
 */
#include "tools/artgen/draw/ArcadeStyle.h"
#include "tools/artgen/draw/Emblems.h"
#include "tools/artgen/draw/Palette.h"
#include "tools/artgen/sprites/SpriteGroups.h"

namespace Torvane::ArtGen {
namespace {

constexpr int kChestSize = 256;
const Look kChestLook = Look::ForSize(kChestSize);

void Wood(Canvas& canvas, const Shape& shape) {
    ArcadeStyle::Body(canvas, shape, Palette::kWoodLight, Palette::kWoodDark, kChestLook);
}

void Gold(Canvas& canvas, const Shape& shape) {
    ArcadeStyle::Body(canvas, shape, Palette::kGoldLight, Palette::kGoldDark, kChestLook);
}

// The chest's box: planks bound by gold bands, the same open or closed.
void ChestBox(Canvas& canvas) {
    const Shape box = Shape::RoundedRect({32, 130}, {224, 228}, 14);
    ArcadeStyle::Shadow(canvas, box, kChestLook);
    Wood(canvas, box);
    canvas.Fill(Shape::Rect({34, 176}, {222, 180}), Palette::kWoodDark, 0.7f);
    // The bands run from 128 to 230, two pixels past the box at top and bottom, so they seem to
    // wrap round it.
    Gold(canvas, Shape::RoundedRect({52, 128}, {76, 230}, 4));
    Gold(canvas, Shape::RoundedRect({180, 128}, {204, 230}, 4));
}

// The keyhole hangs at fixed offsets from top, so one number moves the whole lock: 118 lays it
// across the closed lid's rim, while 144 keeps it wholly on the open chest's box.
void Lock(Canvas& canvas, float top) {
    Gold(canvas, Shape::RoundedRect({108, top}, {148, top + 48}, 10));
    canvas.Fill(Shape::Circle({128, top + 18}, 6) |
                    Shape::Polygon({{124, top + 20}, {132, top + 20}, {134, top + 36}, {122, top + 36}}),
                Palette::kInk);
}

void DrawClosed(Canvas& canvas) {
    ChestBox(canvas);
    const Shape lid = Shape::RoundedRect({26, 66}, {230, 138}, 30) & Shape::Rect({0, 0}, {256, 138});
    Wood(canvas, lid);
    Gold(canvas, Shape::RoundedRect({52, 64}, {76, 140}, 4));
    Gold(canvas, Shape::RoundedRect({180, 64}, {204, 140}, 4));
    Gold(canvas, Shape::RoundedRect({26, 128}, {230, 142}, 4));
    Lock(canvas, 118);
    ArcadeStyle::Gloss(canvas, lid, 0.3f);
}

// Open: the lid thrown back, light pouring out of a heap of coins and a gem.
void DrawOpen(Canvas& canvas) {
    const Shape lid = Shape::Polygon({{40, 104}, {216, 104}, {232, 34}, {24, 34}});
    Wood(canvas, lid);
    canvas.Fill(lid.Grown(-14), Palette::kWoodDark, 0.7f);
    Gold(canvas, Shape::Polygon({{56, 104}, {78, 104}, {72, 34}, {48, 34}}));
    Gold(canvas, Shape::Polygon({{178, 104}, {200, 104}, {208, 34}, {184, 34}}));
    canvas.Fill(Shape::RoundedRect({36, 96}, {220, 136}, 12), Palette::kInk);
    canvas.FillSoft(Shape::Circle({128, 112}, 44), 36, WithAlpha(Palette::kGoldLight, 0.95f));
    // Cutting the rays at y = 118, the height of their centre, lets light go up and sideways but
    // not down.
    const Shape rays = Shape::Rays({128, 118}, 16, -90, 4, 150) & Shape::Rect({0, 0}, {256, 118});
    canvas.Fill(rays, Paint::Radial({128, 118}, 150,
                                    {{0, WithAlpha(Palette::kCream, 0.85f)}, {1, WithAlpha(Palette::kGoldLight, 0)}}));
    for (int i = 0; i < 4; ++i) {
        Emblems::Coin(canvas, {89.0f + static_cast<float>(i) * 26.0f, 106}, 17, 3);
    }
    const Shape gem = Shape::Polygon({{110, 94}, {128, 80}, {146, 94}, {128, 120}});
    ArcadeStyle::Body(canvas, gem, Paint::Vertical(80, 120, Palette::kCyanLight, Palette::kCyanDark),
                      Look::ForSize(120));
    // The front row is centred at 63 to 193, around x = 128, and covers the gem's foot. These
    // coins reach below the box's top edge at 130, so the box has to be painted after them to hold
    // the heap.
    for (int i = 0; i < 6; ++i) {
        Emblems::Coin(canvas, {63.0f + static_cast<float>(i) * 26.0f, 122}, 18, 3);
    }
    ChestBox(canvas);
    Lock(canvas, 144);
    Emblems::Twinkle(canvas, {62, 66}, 16);
    Emblems::Twinkle(canvas, {196, 58}, 12);
    Emblems::Twinkle(canvas, {158, 84}, 9);
}

}  // namespace

std::vector<SpriteSpec> ChestSprites() {
    return {
        {"chest-closed", kChestSize, kChestSize, DrawClosed},
        {"chest-open", kChestSize, kChestSize, DrawOpen},
    };
}

}  // namespace Torvane::ArtGen
