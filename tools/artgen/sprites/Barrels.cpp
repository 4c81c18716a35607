/*
 * Paints three barrel-end sprites that share one body and differ in their colours and in the sign
 * on the head. DrawBarrel works from the rim inwards, covering the middle of each layer with the
 * next, and hands over to the caller's mark just before the bung and gloss. Each sprite's draw
 * function supplies a BarrelLook and a lambda for that mark, and BarrelSprites pairs the functions
 * with names and sizes. The order of the fills is what makes the picture, so moving one changes
 * what stays visible.
 */
#include "tools/artgen/draw/ArcadeStyle.h"
#include "tools/artgen/draw/Emblems.h"
#include "tools/artgen/draw/Palette.h"
#include "tools/artgen/sprites/SpriteGroups.h"

namespace Torvane::ArtGen {
namespace {

// Barrels roll at the gun end first, and the game spins the sprite as they roll: so the barrel
// is drawn from its end, where the stave ends, rivets, planks and bung turn visibly.
constexpr int kBarrelSize = 256;
// With the radius of 112 the barrel spans 16 to 240 across and 12 to 236 down, leaving 12 units
// above it and 20 below. Neither value follows kBarrelSize, so a new size needs both set again.
const Vector2 kCenter{128, 124};
constexpr float kBarrelRadius = 112;
constexpr int kStaves = 18;

// The draw functions fill this by position, and all six fields are colours, so swapped entries
// still compile.
struct BarrelLook {
    Color staveLight;
    Color staveDark;
    Color hoopLight;
    Color hoopDark;
    Color headLight;
    Color headDark;
};

// Mark is any callable taking the canvas and the head shape. It must keep its own paint inside the
// head, because nothing here clips it.
template <typename Mark>
void DrawBarrel(Canvas& canvas, const BarrelLook& tint, Mark mark) {
    const Look look = Look::ForSize(kBarrelSize);
    const Shape hoop = Shape::Circle(kCenter, kBarrelRadius);
    ArcadeStyle::Shadow(canvas, hoop, look);
    ArcadeStyle::Body(
        canvas, hoop,
        Paint::Radial(kCenter - Vector2{30, 40}, kBarrelRadius * 1.7f,
                      {{0, tint.hoopLight}, {0.5f, Mix(tint.hoopLight, tint.hoopDark, 0.4f)}, {1, tint.hoopDark}}),
        look);
    // Ten rivets, 36 degrees apart from 18, sit at radius 103. With a radius of 4.5 they cover
    // 98.5 to 107.5, between the ink edge of the staves at 96.5 and the barrel's edge at 112.
    for (int i = 0; i < 10; ++i) {
        const Vector2 at = Polar(kCenter, kBarrelRadius - 9, 18.0f + 36.0f * static_cast<float>(i));
        canvas.Fill(Shape::Circle(at, 4.5f), Palette::kInk, 0.6f);
        canvas.Fill(Shape::Circle(at - Vector2{0.8f, 1.2f}, 3), Palette::kWhite, 0.7f);
    }

    // The ring of stave ends, each a block of its own.
    const float staveOuter = kBarrelRadius - 19;
    const float staveInner = kBarrelRadius - 44;
    const Shape staveRing = Shape::Circle(kCenter, staveOuter) - Shape::Circle(kCenter, staveInner);
    canvas.Fill(Shape::Circle(kCenter, staveOuter + 3.5f), Palette::kInk);
    // The ring runs from radius 68 to 93, so the light stop at 0.85 falls at about 79 and both
    // edges turn dark, which makes the staves look rounded.
    canvas.Fill(staveRing, Paint::Radial(kCenter, staveOuter,
                                         {{0.7f, tint.staveDark}, {0.85f, tint.staveLight}, {1, tint.staveDark}}));
    std::vector<Shape> joints;
    for (int i = 0; i < kStaves; ++i) {
        // Eighteen staves put a joint every 20 degrees.
        const float angle = 360.0f * static_cast<float>(i) / kStaves;
        joints.push_back(Shape::Capsule(Polar(kCenter, staveInner, angle), Polar(kCenter, staveOuter, angle), 2));
    }
    canvas.Fill(Shape::UnionOf(std::move(joints)), Palette::kInk, 0.85f);

    // The head, sunk inside the staves: planks, a shaded upper rim and a bung.
    const Shape head = Shape::Circle(kCenter, staveInner - 3);
    // This disc reaches 3 units past the head, leaving a dark ring around it, and also hides the
    // rounded joint ends that poke inside the staves.
    canvas.Fill(Shape::Circle(kCenter, staveInner), Palette::kInk);
    canvas.Fill(head, Paint::Vertical(kCenter.y - staveInner, kCenter.y + staveInner, tint.headLight, tint.headDark));
    // Every other plank is lighter; seams run between them.
    for (const float offset : {-28.0f, 0.0f, 28.0f}) {
        const float x = kCenter.x + offset;
        canvas.Fill(head & Shape::Rect({x - 14, 0}, {x + 14, static_cast<float>(kBarrelSize)}), tint.headLight, 0.35f);
    }
    std::vector<Shape> seams;
    for (const float offset : {-42.0f, -14.0f, 14.0f, 42.0f}) {
        const float x = kCenter.x + offset;
        seams.push_back(Shape::Rect({x - 1.5f, 0}, {x + 1.5f, static_cast<float>(kBarrelSize)}));
    }
    // The seams are cut from full-height strips, so the intersection with the head is what keeps
    // them off the staves.
    canvas.Fill(Shape::UnionOf(std::move(seams)) & head, Palette::kInk, 0.55f);
    // Subtracting the head moved down by 9 leaves a crescent along the top, 9 units deep at its
    // middle.
    canvas.Fill(head - head.Translated({0, 9}), Palette::kInk, 0.3f);
    mark(canvas, head);
    // The bung's centre lies about 49.5 units from the barrel's, so with its radius of 11 it ends
    // near 60.5, inside the head's 65.
    const Vector2 bung{kCenter.x + 34, kCenter.y + 36};
    canvas.Fill(Shape::Circle(bung, 11), Palette::kInk);
    canvas.Fill(Shape::Circle(bung, 8), Paint::Vertical(bung.y - 8, bung.y + 8, tint.hoopLight, tint.hoopDark));
    canvas.Fill(Shape::Capsule(bung - Vector2{4.5f, 0}, bung + Vector2{4.5f, 0}, 1.6f), Palette::kInk, 0.7f);
    ArcadeStyle::Gloss(canvas, hoop, 0.28f);
}

// A painted sign on the head, worn a little at its edge.
void PaintSign(Canvas& canvas, const Shape& sign, Color color) {
    // The rim goes first and 3 units wider, so the solid sign covers all but its edge; at 0.75
    // opacity some of the planks shows through there.
    canvas.Fill(sign.Grown(3), Palette::kInk, 0.75f);
    canvas.Fill(sign, color);
}

void DrawCoinBarrel(Canvas& canvas) {
    DrawBarrel(canvas,
               {Palette::kWoodLight, Palette::kWoodDark, Palette::kGoldLight, Palette::kGoldDark, Hex(0xe8b27a),
                Palette::kWood},
               [](Canvas& c, const Shape&) {
                   // The signs are centred 8 left of and 6 above the barrel's centre, which keeps
                   // them clear of the bung at the lower right.
                   Emblems::Coin(c, {kCenter.x - 8, kCenter.y - 6}, 30, 3.5f);
               });
}

void DrawPropBarrel(Canvas& canvas) {
    DrawBarrel(canvas,
               {Palette::kRedLight, Palette::kRedDark, Palette::kSteelLight, Palette::kSteelDark, Hex(0xff9a6b),
                Palette::kRed},
               [](Canvas& c, const Shape&) {
                   const float x = kCenter.x - 8;
                   const float y = kCenter.y - 6;
                   PaintSign(c,
                             Shape::Polygon({{x + 6, y - 36},
                                             {x - 20, y + 4},
                                             {x - 2, y + 4},
                                             {x - 8, y + 36},
                                             {x + 20, y - 6},
                                             {x + 2, y - 6}}),
                             Palette::kGoldLight);
               });
}

void DrawTokenBarrel(Canvas& canvas) {
    DrawBarrel(canvas,
               {Palette::kBlueLight, Palette::kPurpleDark, Palette::kCyanLight, Palette::kCyanDark, Hex(0x8a7dff),
                Palette::kBlueDark},
               [](Canvas& c, const Shape&) {
                   const float x = kCenter.x - 8;
                   const float y = kCenter.y - 6;
                   const Shape gem = Shape::Polygon(
                       {{x - 26, y - 8}, {x - 14, y - 24}, {x + 14, y - 24}, {x + 26, y - 8}, {x, y + 28}});
                   PaintSign(c, gem, Palette::kCyanLight);
                   // The two facets reuse corners of the gem outline, so they must change along
                   // with it.
                   c.Fill(Shape::Polygon({{x - 14, y - 24}, {x + 14, y - 24}, {x + 8, y - 8}, {x - 8, y - 8}}),
                          Palette::kWhite, 0.7f);
                   c.Fill(Shape::Polygon({{x + 8, y - 8}, {x + 26, y - 8}, {x, y + 28}}), Palette::kCyanDark, 0.6f);
               });
}

}  // namespace

std::vector<SpriteSpec> BarrelSprites() {
    return {
        {"barrel-coin", kBarrelSize, kBarrelSize, DrawCoinBarrel},
        {"barrel-prop", kBarrelSize, kBarrelSize, DrawPropBarrel},
        {"barrel-token", kBarrelSize, kBarrelSize, DrawTokenBarrel},
    };
}

}  // namespace Torvane::ArtGen
