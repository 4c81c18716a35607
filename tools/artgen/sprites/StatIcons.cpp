/*
 * Draws six 128 by 128 icons from layered shapes and returns them as sprite specs. The shapes go
 * mostly through one Sticker helper, which applies the look shared by the icons, while flat
 * details are filled straight onto the canvas. Later calls cover earlier ones, so the order of the
 * calls in a Draw function decides what lies in front.
 */
#include "tools/artgen/draw/ArcadeStyle.h"
#include "tools/artgen/draw/Emblems.h"
#include "tools/artgen/draw/Palette.h"
#include "tools/artgen/sprites/SpriteGroups.h"

namespace Torvane::ArtGen {
namespace {

// A unity build merges the unnamed namespaces of the sprite files, so names here must differ from
// theirs.
constexpr int kStatIconSize = 128;
const Look kStatIconLook = Look::ForSize(kStatIconSize);

void Sticker(Canvas& canvas, const Shape& shape, Color light, Color dark) {
    ArcadeStyle::Sticker(canvas, shape, light, dark, kStatIconLook);
}

void DrawEnergy(Canvas& canvas) {
    const Shape bolt = Shape::Polygon({{76, 6}, {24, 72}, {58, 72}, {46, 122}, {104, 50}, {70, 50}, {88, 6}});
    Sticker(canvas, bolt, Palette::kGoldLight, Palette::kOrange);
}

// A bullet bursting through a red star: how hard each shot hits.
void DrawDamage(Canvas& canvas) {
    Sticker(canvas, Shape::Star({64, 64}, 56, 30, 9, -90), Palette::kRedLight, Palette::kRedDark);
    Emblems::Cartridge(canvas, {64, 62}, 70, 35, 3.5f);
}

// A stopwatch with speed lines: how fast the gun fires.
void DrawRate(Canvas& canvas) {
    const Shape watch = Shape::Circle({70, 70}, 44);
    canvas.Fill(Shape::Capsule({8, 52}, {22, 52}, 4) | Shape::Capsule({4, 72}, {20, 72}, 4) |
                    Shape::Capsule({8, 92}, {22, 92}, 4),
                Palette::kCyanDark);
    // The crown reaches down to y 28 and the watch's top is at y 26, so the watch, drawn next,
    // covers the joint.
    Sticker(canvas, Shape::RoundedRect({60, 10}, {80, 28}, 4), Palette::kSteelLight, Palette::kSteelDark);
    Sticker(canvas, watch, Palette::kCyanLight, Palette::kBlue);
    canvas.Fill(Shape::Circle({70, 70}, 33), Palette::kWhite);
    // The square's side of 40 exceeds the dial's radius of 33, so the overlap is the whole quarter
    // from twelve to three o'clock.
    canvas.Fill(Shape::Circle({70, 70}, 33) & Shape::Polygon({{70, 70}, {70, 30}, {110, 30}, {110, 70}}),
                Palette::kCyanLight);
    canvas.Fill(Shape::Capsule({70, 70}, {92, 52}, 4.5f) | Shape::Circle({70, 70}, 6), Palette::kInk);
}

void DrawStar(Canvas& canvas) { Emblems::GoldStar(canvas, {64, 62}, 56, kStatIconLook.outline); }

// A stack of token coins: the wallet's several currencies.
void DrawTokens(Canvas& canvas) {
    const struct {
        Vector2 at;
        Color light;
        Color dark;
    } coins[] = {{{44, 82}, Palette::kTealLight, Palette::kTealDark},
                 {{84, 82}, Palette::kOrangeLight, Palette::kOrangeDark},
                 {{64, 48}, Palette::kPinkLight, Palette::kPinkDark}};
    // The discs overlap: the lower two are 40 apart with a radius of 34. The last entry, the upper
    // coin, therefore lies in front.
    for (const auto& coin : coins) {
        const Shape disc = Shape::Circle(coin.at, 34);
        Sticker(canvas, disc, coin.light, coin.dark);
        canvas.Fill(Shape::Circle(coin.at, 22).Outline(4), coin.dark, 0.8f);
    }
}

void DrawMember(Canvas& canvas) {
    for (const auto& [head, light, dark] : {std::tuple{Vector2{44, 40}, Palette::kCyanLight, Palette::kBlue},
                                            std::tuple{Vector2{84, 48}, Palette::kBlueLight, Palette::kBlueDark}}) {
        // The cut at head.y + 64 gives the body a flat base. For the second head, at y 48, the
        // ellipse would run to y 132, past the canvas, and is cut at 112.
        const Shape body = Shape::Ellipse({head.x, head.y + 54}, {30, 30}) & Shape::Rect({0, 0}, {128, head.y + 64});
        Sticker(canvas, body, light, dark);
        Sticker(canvas, Shape::Circle(head, 20), Palette::kSkin, Palette::kSkinShade);
    }
}

}  // namespace

std::vector<SpriteSpec> StatIconSprites() {
    return {
        {"icon-energy", kStatIconSize, kStatIconSize, DrawEnergy},
        {"icon-damage", kStatIconSize, kStatIconSize, DrawDamage},
        {"icon-rate", kStatIconSize, kStatIconSize, DrawRate},
        {"icon-star", kStatIconSize, kStatIconSize, DrawStar},
        {"icon-tokens", kStatIconSize, kStatIconSize, DrawTokens},
        {"icon-member", kStatIconSize, kStatIconSize, DrawMember},
    };
}

}  // namespace Torvane::ArtGen
