/*
 * Paints three small effects on 128 by 128 canvases, a smoke puff, an impact burst and a coin,
 * each built up from back to front by one function that EffectSprites lists.
 */
#include "tools/artgen/Random.h"
#include "tools/artgen/draw/Canvas.h"
#include "tools/artgen/draw/Emblems.h"
#include "tools/artgen/draw/Palette.h"
#include "tools/artgen/sprites/SpriteGroups.h"

namespace Torvane::ArtGen {
namespace {

constexpr int kEffectSize = 128;

// A cartoon puff: overlapping balls of smoke, lit from above, faintly outlined.
void DrawSmoke(Canvas& canvas) {
    Random random("smoke");
    std::vector<Shape> balls;
    for (int i = 0; i < 7; ++i) {
        // Seven balls stand about 51 degrees apart, give or take the jitter. At most they reach 32
        // + 27 = 59 pixels from (64, 66), and the outline's 3 more just touch the canvas's lower
        // edge.
        const float angle = 360.0f * static_cast<float>(i) / 7 + random.Uniform(-15, 15);
        balls.push_back(Shape::Circle(Polar({64, 66}, random.Uniform(24, 32), angle), random.Uniform(20, 27)));
    }
    // Fills the hole the ring can leave in the middle.
    balls.push_back(Shape::Circle({64, 64}, 32));
    const Shape puff = Shape::UnionOf(std::move(balls));
    canvas.Fill(puff.Grown(3), Palette::kGreyDark, 0.5f);
    canvas.Fill(puff, Paint::Vertical(8, 120, Palette::kWhite, Palette::kGrey), 0.92f);
    // Subtracting a copy moved up leaves a shaded lower rim; the next line moves it down for a lit
    // upper rim.
    canvas.Fill(puff - puff.Translated({0, -8}), Palette::kGreyDark, 0.25f);
    canvas.Fill(puff - puff.Translated({0, 6}), Palette::kWhite, 0.5f);
}

void DrawHitSpark(Canvas& canvas) {
    const Vector2 center{64, 64};
    canvas.FillSoft(Shape::Circle(center, 30), 20, WithAlpha(Palette::kGold, 0.6f));
    const Shape burst = Shape::Star(center, 58, 20, 8, -90);
    canvas.Fill(burst.Grown(3), Palette::kOrangeDark);
    canvas.Fill(burst,
                Paint::Radial(center, 58, {{0, Palette::kWhite}, {0.35f, Palette::kGoldLight}, {1, Palette::kOrange}}));
    // Turned by 22.5 degrees, half the step between eight points, so its points fall between the
    // larger star's.
    canvas.Fill(Shape::Star(center, 30, 12, 8, -67.5f), Palette::kWhite);
}

void DrawFlyingCoin(Canvas& canvas) {
    Emblems::Coin(canvas, {64, 64}, 46, 4);
    Emblems::Twinkle(canvas, {104, 22}, 14);
    Emblems::Twinkle(canvas, {20, 98}, 9);
}

}  // namespace

std::vector<SpriteSpec> EffectSprites() {
    return {
        {"smoke", kEffectSize, kEffectSize, DrawSmoke},
        {"hit-spark", kEffectSize, kEffectSize, DrawHitSpark},
        {"coin-fly", kEffectSize, kEffectSize, DrawFlyingCoin},
    };
}

}  // namespace Torvane::ArtGen
