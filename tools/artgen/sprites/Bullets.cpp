/*
 * Paints six bullet sprites, numbered from 1, on a shared canvas size with x = 64 as the line of
 * flight. Most draw functions call Trail first and then paint an edge, a body and highlights over
 * it; the laser makes its own glow along the whole beam instead. BulletSprites turns the functions
 * into named specs, and their order in its table decides which number each gets.
 */
#include "tools/artgen/draw/Emblems.h"
#include "tools/artgen/draw/Palette.h"
#include "tools/artgen/sprites/SpriteGroups.h"

#include <string>

namespace Torvane::ArtGen {
namespace {

constexpr int kBulletSize = 128;

// Every bullet flies up the picture: a glow, a trail fading behind and a bright head.
struct BulletLook {
    Color glow;
    Color body;
    Color core;
    // The y where the trail is widest and where the head's glow is centred.
    float headY = 0;
    // Half the trail's width at the head: 9 gives a trail 18 units wide there.
    float trailWidth = 0;
};

// Must run before the bullet's own shapes, which cover the blunt top of the trail. The headWidth
// argument is used as the radius of the glow, not its full width.
void Trail(Canvas& canvas, const BulletLook& look, float headWidth) {
    // The trail narrows to 3 units at y = 124 while its opacity falls from 0.85 to 0, so it has no
    // visible end.
    const Shape trail = Shape::Polygon(
        {{64 - look.trailWidth, look.headY}, {64 + look.trailWidth, look.headY}, {64 + 1.5f, 124}, {64 - 1.5f, 124}});
    canvas.Fill(trail, Paint::Vertical(look.headY, 124, WithAlpha(look.glow, 0.85f), WithAlpha(look.glow, 0)));
    canvas.FillSoft(Shape::Circle({64, look.headY}, headWidth), headWidth * 0.9f, WithAlpha(look.glow, 0.55f));
}

void DrawSlug(Canvas& canvas) {
    const BulletLook look{Palette::kGold, Palette::kGoldLight, Palette::kWhite, 40, 9};
    Trail(canvas, look, 22);
    const Shape slug = Shape::Ellipse({64, 40}, {10, 22});
    canvas.Fill(slug.Grown(3), Palette::kInk);
    // The gradient's ends match the ellipse: centre 40 with a half-height of 22 gives 18 to 62.
    canvas.Fill(slug, Paint::Vertical(18, 62, Palette::kCream, Palette::kGold));
    canvas.Fill(Shape::Ellipse({60, 34}, {3, 10}), Palette::kWhite, 0.8f);
}

void DrawBolt(Canvas& canvas) {
    const BulletLook look{Palette::kCyan, Palette::kCyanLight, Palette::kWhite, 44, 10};
    Trail(canvas, look, 24);
    const Shape bolt = Shape::Polygon({{64, 6}, {78, 40}, {70, 38}, {70, 70}, {58, 70}, {58, 38}, {50, 40}});
    canvas.Fill(bolt.Grown(3), Palette::kCyanDark);
    canvas.Fill(bolt, Paint::Vertical(6, 70, Palette::kWhite, Palette::kCyan));
    canvas.Fill(Shape::Capsule({64, 20}, {64, 64}, 2.5f), Palette::kWhite);
}

void DrawFireball(Canvas& canvas) {
    const BulletLook look{Palette::kOrange, Palette::kGoldLight, Palette::kWhite, 46, 14};
    Trail(canvas, look, 26);
    std::vector<Vector2> flame;
    for (int i = 0; i < 14; ++i) {
        // Starting at -90 puts point 0 at the top, where the sine term adds nothing and the reach
        // is 22. Near the bottom, point 6 at about 64 degrees reaches about 41. The point count
        // must stay even, or two long tongues would meet where the outline closes.
        const float angle = -90.0f + 360.0f * static_cast<float>(i) / 14;
        // Tongues stream backwards: longer towards the bottom.
        const float reach = (i % 2 == 0 ? 22.0f : 15.0f) + 10.0f * (1 + std::sin(Radians(angle)));
        flame.push_back(Polar({64, 42}, reach, angle));
    }
    const Shape fire = Shape::Polygon(flame);
    canvas.Fill(fire.Grown(2.5f), Palette::kRedDark);
    canvas.Fill(fire,
                Paint::Radial({64, 38}, 40, {{0, Palette::kGoldLight}, {0.5f, Palette::kOrange}, {1, Palette::kRed}}));
    canvas.Fill(Shape::Circle({64, 38}, 11), Palette::kCream);
}

void DrawTracer(Canvas& canvas) {
    const BulletLook look{Palette::kGreen, Palette::kGreenLight, Palette::kWhite, 50, 7};
    Trail(canvas, look, 20);
    const Shape tracer = Shape::Capsule({64, 14}, {64, 62}, 9);
    canvas.Fill(tracer.Grown(3), Palette::kGreenDark);
    // The capsule's radius of 9 extends it past both end points, so the gradient runs from 5 to 71
    // and not from 14 to 62.
    canvas.Fill(tracer, Paint::Vertical(5, 71, Palette::kWhite, Palette::kGreenLight));
    canvas.Fill(Shape::Capsule({64, 18}, {64, 52}, 3.5f), Palette::kWhite);
}

void DrawLaser(Canvas& canvas) {
    const BulletLook look{Palette::kPink, Palette::kPinkLight, Palette::kWhite, 60, 5};
    canvas.FillSoft(Shape::Capsule({64, 10}, {64, 110}, 8), 8, WithAlpha(look.glow, 0.6f));
    const Shape beam = Shape::Capsule({64, 8}, {64, 112}, 7);
    canvas.Fill(beam.Grown(2.5f), Palette::kPinkDark);
    // The beam turns partly transparent towards its tail, letting the dark pink beneath show
    // through.
    canvas.Fill(beam, Paint::Vertical(0, 120, Palette::kPinkLight, WithAlpha(Palette::kPink, 0.6f)));
    canvas.Fill(Shape::Capsule({64, 12}, {64, 100}, 3), Palette::kWhite);
}

void DrawPlasma(Canvas& canvas) {
    const BulletLook look{Palette::kPurple, Palette::kPurpleLight, Palette::kWhite, 48, 16};
    Trail(canvas, look, 30);
    const Shape orb = Shape::Circle({64, 44}, 22);
    canvas.Fill(orb.Grown(3), Palette::kPurpleDark);
    canvas.Fill(
        orb, Paint::Radial({58, 38}, 28, {{0, Palette::kWhite}, {0.4f, Palette::kPinkLight}, {1, Palette::kPurple}}));
    // Turning the ring about the orb's centre keeps the two aligned; its half-width of 32 carries
    // it 10 units past the orb on either side before the turn.
    canvas.Fill(Shape::Ellipse({64, 44}, {32, 10}).Outline(3).Rotated(-20, {64, 44}), Palette::kPinkLight, 0.9f);
    Emblems::Twinkle(canvas, {88, 22}, 10);
    Emblems::Twinkle(canvas, {40, 66}, 7);
}

}  // namespace

std::vector<SpriteSpec> BulletSprites() {
    using Draw = void (*)(Canvas&);
    constexpr Draw kBullets[] = {DrawSlug, DrawBolt, DrawFireball, DrawTracer, DrawLaser, DrawPlasma};
    std::vector<SpriteSpec> sprites;
    for (int id = 1; id <= 6; ++id) {
        // Ids start at 1 and the table at 0, so bullet-3 is DrawFireball. A new entry also needs
        // the loop's limit raised, and inserting one in the middle renumbers those after it.
        sprites.push_back({"bullet-" + std::to_string(id), kBulletSize, kBulletSize, kBullets[id - 1]});
    }
    return sprites;
}

}  // namespace Torvane::ArtGen
