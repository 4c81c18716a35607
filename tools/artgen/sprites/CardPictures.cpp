/*
 * Paints six square pictures, each a scene built back to front on a common backdrop. The draw
 * functions start with Backdrop, which covers the whole canvas, then stack solid parts through
 * ShadedPart and add flat details and emblems on top. The parts share one Look, so their styling
 * agrees from picture to picture. CardPictureSprites numbers the functions from 1 in table order.
 */
#include "tools/artgen/draw/ArcadeStyle.h"
#include "tools/artgen/draw/Emblems.h"
#include "tools/artgen/draw/Palette.h"
#include "tools/artgen/sprites/SpriteGroups.h"

#include <string>

namespace Torvane::ArtGen {
namespace {

// The scenes below use plain coordinates for a 256-unit square, so changing this resizes the
// canvas without scaling what is drawn on it.
constexpr int kPictureSize = 256;
const Look kPictureLook = Look::ForSize(kPictureSize);

// Each miner picture fills its square: a lit backdrop with rays, and the miner in front.
void Backdrop(Canvas& canvas, Color light, Color dark) {
    // This fill hides whatever was there before, so Backdrop has to come first. The bottom corners
    // are about 194 units from the gradient's centre, just inside its radius of 200, so the
    // corners come close to the full dark colour.
    canvas.Fill(Shape::Rect({0, 0}, {256, 256}), Paint::Radial({128, 110}, 200, {{0, light}, {1, dark}}));
    canvas.Fill(Shape::Rays({128, 110}, 16, 0, 5, 260), Palette::kWhite, 0.08f);
    // The ellipse spans y 202 to 262, running off the bottom edge, and darkens the ground under
    // the subject.
    canvas.Fill(Shape::Ellipse({128, 232}, {120, 30}), Palette::kInk, 0.25f);
}

void ShadedPart(Canvas& canvas, const Shape& shape, Color light, Color dark) {
    ArcadeStyle::Body(canvas, shape, light, dark, kPictureLook);
}

// Here size is half the height, and the half-width is 0.8 of it: size 20 gives a gem 40 tall and
// 32 wide. The pale overlay covers the left half only, reading as a second facet.
void Gem(Canvas& canvas, Vector2 at, float size, Color light, Color dark) {
    const Shape gem = Shape::Polygon(
        {{at.x, at.y - size}, {at.x + size * 0.8f, at.y}, {at.x, at.y + size}, {at.x - size * 0.8f, at.y}});
    ShadedPart(canvas, gem, light, dark);
    canvas.Fill(Shape::Polygon({{at.x, at.y - size}, {at.x, at.y + size}, {at.x - size * 0.8f, at.y}}), Palette::kWhite,
                0.35f);
}

void DrawPickaxe(Canvas& canvas) {
    Backdrop(canvas, Hex(0xb7d96b), Hex(0x3f7a2a));
    const Shape rock = Shape::Polygon({{40, 232}, {62, 170}, {110, 150}, {168, 160}, {214, 196}, {222, 232}});
    ShadedPart(canvas, rock, Palette::kGreyLight, Palette::kGreyDark);
    Emblems::Pickaxe(canvas, {140, 112}, 190, 35, 5);
    Emblems::Coin(canvas, {78, 204}, 20, 3);
    Gem(canvas, {178, 204}, 20, Palette::kCyanLight, Palette::kCyanDark);
}

void DrawCart(Canvas& canvas) {
    Backdrop(canvas, Hex(0xffd27a), Hex(0xb3531f));
    canvas.Fill(Shape::Rect({0, 222}, {256, 232}), Palette::kSteelDark);
    // Seven sleepers result, at x = 8, 44 and so on to 224. The last ends at 244, inside the
    // picture.
    for (float x = 8; x < 256; x += 36) {
        canvas.Fill(Shape::Rect({x, 230}, {x + 20, 244}), Palette::kWoodDark);
    }
    for (int i = 0; i < 7; ++i) {
        // Odd coins rise by 12 and the middle one by 14 more, so coin 3 is centred at y = 78 while
        // the even ones stay at 104. This heaps the pile towards its centre.
        const float lift = (i % 2 == 1 ? 12.0f : 0.0f) + (i == 3 ? 14.0f : 0.0f);
        Emblems::Coin(canvas, {70.0f + static_cast<float>(i) * 19.0f, 104.0f - lift}, 20, 3);
    }
    // Painted after the coins so that its front hides their lower parts and they seem to lie
    // inside.
    const Shape cart = Shape::Polygon({{36, 112}, {220, 112}, {200, 200}, {56, 200}});
    ShadedPart(canvas, cart, Palette::kRedLight, Palette::kRedDark);
    // The band is a plain rectangle wider than the cart's sloping sides at that height; the
    // intersection trims it to the slope.
    canvas.Fill(Shape::Rect({40, 136}, {216, 146}) & cart, Palette::kInk, 0.3f);
    for (const float x : {84.0f, 172.0f}) {
        const Shape wheel = Shape::Circle({x, 206}, 20);
        ShadedPart(canvas, wheel, Palette::kGreyLight, Palette::kGreyDark);
        canvas.Fill(Shape::Circle({x, 206}, 7), Palette::kInk);
    }
}

void DrawDrill(Canvas& canvas) {
    Backdrop(canvas, Hex(0x8fd3ff), Hex(0x1d4fa8));
    const Shape ground = Shape::Rect({0, 200}, {256, 256});
    canvas.Fill(ground, Paint::Vertical(200, 256, Palette::kWood, Palette::kWoodDark));
    // The body comes later and reaches y = 152, covering the bit's flat top at 150 so the two look
    // joined.
    const Shape bit = Shape::Polygon({{104, 150}, {152, 150}, {128, 226}});
    ShadedPart(canvas, bit, Palette::kSteelLight, Palette::kSteelDark);
    for (int i = 0; i < 3; ++i) {
        const float step = static_cast<float>(i);
        const float y = 164.0f + step * 18.0f;
        // Each groove starts 6 units further in on both sides, following the taper: the first runs
        // from x = 110 to 146, the last from 122 to 134. Clipping to the bit removes what the
        // stroke's thickness pushes over the edge.
        canvas.Fill(Shape::Capsule({110.0f + step * 6, y}, {146.0f - step * 6, y + 10}, 2.5f) & bit, Palette::kInk,
                    0.5f);
    }
    const Shape body = Shape::RoundedRect({74, 56}, {182, 152}, 22);
    ShadedPart(canvas, body, Palette::kGoldLight, Palette::kOrange);
    ShadedPart(canvas, Shape::RoundedRect({96, 24}, {160, 60}, 10), Palette::kGreyLight, Palette::kGreyDark);
    canvas.Fill(Shape::Circle({128, 102}, 22), Palette::kInk);
    canvas.Fill(Shape::Circle({128, 102}, 16), Palette::kCyan);
    canvas.Fill(Shape::Circle({122, 96}, 6), Palette::kWhite);
    for (const Vector2 at : {Vector2{78, 206}, Vector2{182, 200}, Vector2{60, 180}}) {
        Emblems::Twinkle(canvas, at, 14);
    }
}

void DrawCrystals(Canvas& canvas) {
    Backdrop(canvas, Hex(0xe0a6ff), Hex(0x4b1a8f));
    const struct {
        Vector2 base;
        float height = 0;
        float width = 0;
        float lean = 0;
    } crystals[] = {{{80, 224}, 120, 30, -18}, {{176, 224}, 110, 28, 16}, {{128, 228}, 170, 38, 0}};
    for (const auto& crystal : crystals) {
        const Vector2 b = crystal.base;
        // The shoulders sit at three quarters of the height. For the middle crystal that is 127.5
        // above its base, at y = 100.5, with the tip at 58. Rotating about the base point keeps
        // the foot in place whatever the lean.
        const Shape shard = Shape::Polygon({{b.x - crystal.width, b.y},
                                            {b.x - crystal.width, b.y - crystal.height * 0.75f},
                                            {b.x, b.y - crystal.height},
                                            {b.x + crystal.width, b.y - crystal.height * 0.75f},
                                            {b.x + crystal.width, b.y}})
                                .Rotated(crystal.lean, b);
        ShadedPart(canvas, shard, Palette::kPinkLight, Palette::kPurpleDark);
        // The pale left half repeats the shard's corners and its rotation; both must stay the same
        // as above or the highlight slides off the crystal.
        canvas.Fill(Shape::Polygon({{b.x - crystal.width, b.y},
                                    {b.x - crystal.width, b.y - crystal.height * 0.75f},
                                    {b.x, b.y - crystal.height},
                                    {b.x, b.y}})
                        .Rotated(crystal.lean, b),
                    Palette::kWhite, 0.3f);
    }
    Emblems::Twinkle(canvas, {60, 80}, 16);
    Emblems::Twinkle(canvas, {196, 70}, 12);
}

void DrawRobot(Canvas& canvas) {
    Backdrop(canvas, Hex(0x9ff0c8), Hex(0x127a5c));
    const Shape body = Shape::RoundedRect({72, 130}, {184, 228}, 20);
    ShadedPart(canvas, body, Palette::kSteelLight, Palette::kSteelDark);
    // Both arms go in as one shape, so a single call shades them alike over the body already
    // painted.
    ShadedPart(canvas, Shape::Capsule({60, 150}, {40, 200}, 12) | Shape::Capsule({196, 150}, {216, 200}, 12),
               Palette::kSteel, Palette::kSteelDark);
    const Shape head = Shape::RoundedRect({78, 40}, {178, 128}, 28);
    ShadedPart(canvas, head, Palette::kGoldLight, Palette::kOrange);
    ShadedPart(canvas, Shape::RoundedRect({112, 22}, {144, 44}, 8), Palette::kGreyLight, Palette::kGreyDark);
    canvas.FillSoft(Shape::Circle({128, 30}, 10), 12, WithAlpha(Palette::kGoldLight, 0.9f));
    // The dark face plate goes down before the eyes, and the dark chest panel before its two bars;
    // reversed, they would cover them.
    canvas.Fill(Shape::RoundedRect({92, 68}, {164, 106}, 16), Palette::kInk);
    canvas.Fill(Shape::Circle({112, 87}, 9) | Shape::Circle({144, 87}, 9), Palette::kCyanLight);
    canvas.Fill(Shape::RoundedRect({98, 150}, {158, 196}, 10), Palette::kInk, 0.7f);
    canvas.Fill(Shape::Rect({106, 160}, {150, 166}), Palette::kGreen);
    canvas.Fill(Shape::Rect({106, 176}, {136, 182}), Palette::kGoldLight);
}

void DrawRig(Canvas& canvas) {
    Backdrop(canvas, Hex(0xffa3c8), Hex(0x8f1a52));
    const Shape rack = Shape::RoundedRect({36, 60}, {220, 214}, 18);
    ShadedPart(canvas, rack, Palette::kGreyDark, Palette::kInk);
    for (int i = 0; i < 3; ++i) {
        // Centres at x = 72, 128 and 184 leave 8 units between neighbouring fans of radius 24.
        const Vector2 fan{72.0f + static_cast<float>(i) * 56.0f, 118};
        canvas.Fill(Shape::Circle(fan, 24), Palette::kInk);
        canvas.Fill(Shape::Circle(fan, 21), Paint::Radial(fan, 21, {{0, Palette::kPinkLight}, {1, Palette::kPink}}));
        for (const float angle : {20.0f, 110.0f, 200.0f, 290.0f}) {
            const Vector2 middle = Polar(fan, 10, angle);
            // Each blade is centred 10 units out and turned about its own middle by the same
            // angle, so its long axis points away from the hub. It reaches from the fan's centre
            // to 20, just inside the face's radius of 21, and the hub drawn afterwards covers the
            // inner ends.
            canvas.Fill(Shape::Ellipse(middle, {10, 4}).Rotated(angle, middle), Palette::kWhite, 0.85f);
        }
        canvas.Fill(Shape::Circle(fan, 5), Palette::kInk);
    }
    for (int i = 0; i < 6; ++i) {
        // Six lights of width 18 start at 52 and step by 26, the last ending at x = 200, within
        // the rack's right side at 220.
        const float x = 52.0f + static_cast<float>(i) * 26;
        canvas.Fill(Shape::RoundedRect({x, 160}, {x + 18, 196}, 4), i % 2 == 0 ? Palette::kGreen : Palette::kGoldLight);
    }
    Emblems::Coin(canvas, {200, 60}, 26, 3.5f);
}

}  // namespace

std::vector<SpriteSpec> CardPictureSprites() {
    using Draw = void (*)(Canvas&);
    constexpr Draw kPictures[] = {DrawPickaxe, DrawCart, DrawDrill, DrawCrystals, DrawRobot, DrawRig};
    std::vector<SpriteSpec> sprites;
    for (int id = 1; id <= 6; ++id) {
        // The table position sets the number, so card-picture-4 is DrawCrystals; reordering the
        // table gives existing names different pictures.
        sprites.push_back({"card-picture-" + std::to_string(id), kPictureSize, kPictureSize, kPictures[id - 1]});
    }
    return sprites;
}

}  // namespace Torvane::ArtGen
