/*
 * Paints eight 256 by 256 buttons, each a coloured tile with a picture on top. Every drawing
 * function calls Tile first, since the tile would otherwise cover the picture, and then adds
 * pieces from back to front, mostly through Motif. Coordinates are absolute pixels on that canvas,
 * so changing kFeatureIconSize alone would not rescale the artwork. FeatureIconSprites ties each
 * name to its function.
 */
#include "tools/artgen/draw/ArcadeStyle.h"
#include "tools/artgen/draw/Emblems.h"
#include "tools/artgen/draw/Glyphs.h"
#include "tools/artgen/draw/Palette.h"
#include "tools/artgen/sprites/SpriteGroups.h"

namespace Torvane::ArtGen {
namespace {

constexpr int kFeatureIconSize = 256;
const Look kFeatureIconLook = Look::ForSize(kFeatureIconSize);

// The home page's feature buttons: a rounded tile in the feature's colour with its motif.
void Tile(Canvas& canvas, Color light, Color dark) {
    const Shape tile = Shape::RoundedRect({16, 14}, {240, 236}, 60);
    ArcadeStyle::Shadow(canvas, tile, kFeatureIconLook);
    ArcadeStyle::Body(canvas, tile, Paint::Vertical(14, 236, light, dark), kFeatureIconLook);
    // The faint disc lightens the tile behind the motif. It and the gloss belong to the
    // background, so neither tints the picture painted later.
    canvas.Fill(Shape::Circle({128, 126}, 84), Palette::kWhite, 0.12f);
    ArcadeStyle::Gloss(canvas, tile, 0.3f);
}

void Motif(Canvas& canvas, const Shape& shape, Color light, Color dark) {
    // The look is made for size 180, not the tile's 256, and stays the same however large the
    // shape is, so all motifs share one line style.
    ArcadeStyle::Body(canvas, shape, light, dark, Look::ForSize(180));
}

void PersonFigure(Canvas& canvas, Vector2 head, float scale, Color light, Color dark) {
    // The shoulders are an ellipse cut flat below, and every offset from the head grows with
    // scale. With the head at y = 96 and scale 1.5, the ellipse is centred at 189 and would end at
    // 240, but the cut stops it at 204.
    const Shape body = Shape::Ellipse({head.x, head.y + 62 * scale}, {40 * scale, 34 * scale}) &
                       Shape::Rect({0, 0}, {256, head.y + 72 * scale});
    Motif(canvas, body, light, dark);
    Motif(canvas, Shape::Circle(head, 24 * scale), Palette::kSkin, Palette::kSkinShade);
}

void DrawLuck(Canvas& canvas) {
    Tile(canvas, Palette::kPurpleLight, Palette::kPurpleDark);
    Motif(canvas, Shape::RoundedRect({58, 110}, {198, 206}, 12), Palette::kPinkLight, Palette::kPink);
    // The lid overlaps the box by eight pixels, from 110 to 118, and must follow it to hide its
    // top edge.
    Motif(canvas, Shape::RoundedRect({48, 84}, {208, 118}, 12), Palette::kPinkLight, Palette::kPinkDark);
    canvas.Fill(Shape::Rect({116, 86}, {140, 204}), Palette::kGold);
    // Each loop turns about its own centre, and the two mirror each other across x = 128, where
    // the knot then hides the join.
    const Shape bow = Shape::Ellipse({104, 72}, {26, 16}).Rotated(-25, {104, 72}) |
                      Shape::Ellipse({152, 72}, {26, 16}).Rotated(25, {152, 72});
    Motif(canvas, bow, Palette::kGoldLight, Palette::kGoldDark);
    canvas.Fill(Shape::Circle({128, 80}, 10), Palette::kGold);
    const Shape mark = Glyphs::Text("?", {128, 160}, 64, 0.2f);
    canvas.Fill(mark.Grown(4), Palette::kInk);
    canvas.Fill(mark, Palette::kWhite);
}

void DrawShop(Canvas& canvas) {
    Tile(canvas, Palette::kOrangeLight, Palette::kOrangeDark);
    const Shape bag = Shape::Polygon({{58, 96}, {198, 96}, {210, 210}, {46, 210}});
    const Shape handle = Shape::Arc({128, 96}, 34, 180, 360, 7);
    // The half ring ends at y = 96, the bag's top edge, so painting the bag second covers the
    // handle's ends.
    Motif(canvas, handle, Palette::kWoodLight, Palette::kWoodDark);
    Motif(canvas, bag, Palette::kCream, Hex(0xf2d29a));
    Emblems::GoldStar(canvas, {128, 154}, 38, 5);
}

void DrawInvite(Canvas& canvas) {
    Tile(canvas, Palette::kGreenLight, Palette::kGreenDark);
    PersonFigure(canvas, {96, 96}, 1.1f, Palette::kBlueLight, Palette::kBlueDark);
    // The second figure comes later and stands in front: its body starts at x = 110, while the
    // first one's reaches 140.
    PersonFigure(canvas, {150, 110}, 1.0f, Palette::kOrangeLight, Palette::kOrangeDark);
    const Shape plus = Glyphs::Text("+", {194, 76}, 96, 0.14f);
    canvas.Fill(plus.Grown(5), Palette::kInk);
    canvas.Fill(plus, Palette::kGoldLight);
}

void DrawMining(Canvas& canvas) {
    Tile(canvas, Palette::kCyan, Palette::kBlueDark);
    Emblems::Pickaxe(canvas, {110, 112}, 160, -40, 5);
    const Shape gem = Shape::Polygon({{104, 164}, {128, 136}, {184, 136}, {208, 164}, {156, 220}});
    Motif(canvas, gem, Palette::kPinkLight, Palette::kPurple);
    // Both facets reuse corners of the gem's outline, such as (128, 136) and (156, 220), so they
    // stay inside it. Moving the gem means moving all three polygons.
    canvas.Fill(Shape::Polygon({{128, 136}, {184, 136}, {172, 164}, {140, 164}}), Palette::kWhite, 0.6f);
    canvas.Fill(Shape::Polygon({{172, 164}, {208, 164}, {156, 220}}), Palette::kPurpleDark, 0.5f);
}

void DrawTask(Canvas& canvas) {
    Tile(canvas, Palette::kTealLight, Palette::kTealDark);
    Motif(canvas, Shape::RoundedRect({66, 56}, {190, 216}, 14), Palette::kCream, Hex(0xf2d29a));
    Motif(canvas, Shape::RoundedRect({100, 42}, {156, 70}, 8), Palette::kGreyLight, Palette::kGreyDark);
    for (int i = 0; i < 3; ++i) {
        // Rows sit at y = 104, 140 and 176. The first two ticks are green and the last is grey, so
        // the list reads as two tasks done and one open.
        const float y = 104.0f + static_cast<float>(i) * 36.0f;
        const Shape tick = Shape::Capsule({84, y}, {94, y + 10}, 5) | Shape::Capsule({94, y + 10}, {112, y - 8}, 5);
        canvas.Fill(tick, i < 2 ? Palette::kGreen : Palette::kGreyLight);
        canvas.Fill(Shape::Capsule({124, y + 2}, {172, y + 2}, 5), Palette::kGreyDark, 0.6f);
    }
}

void DrawMission(Canvas& canvas) {
    Tile(canvas, Palette::kRedLight, Palette::kRedDark);
    const Shape cup = Shape::Polygon({{74, 62}, {182, 62}, {170, 126}, {148, 146}, {108, 146}, {86, 126}});
    // Angles grow clockwise from the right, so 90 to 270 is the left half of a ring and 270 to 450
    // the right half; 450 keeps the end above the start.
    const Shape handles = Shape::Arc({74, 92}, 22, 90, 270, 7) | Shape::Arc({182, 92}, 22, 270, 450, 7);
    const Shape stem = Shape::Rect({116, 144}, {140, 178});
    const Shape base = Shape::RoundedRect({84, 176}, {172, 204}, 8);
    // Joining these pieces before painting gives them one outline without seams. The cup follows,
    // covering the handles' inner ends and the top two pixels of the stem.
    Motif(canvas, handles | stem | base, Palette::kGoldLight, Palette::kGoldDark);
    Motif(canvas, cup, Palette::kGoldLight, Palette::kGold);
    Emblems::GoldStar(canvas, {128, 100}, 24, 3.5f);
}

void DrawWallet(Canvas& canvas) {
    Tile(canvas, Palette::kPinkLight, Palette::kPinkDark);
    // The coin comes before the wallet, whose top edge at 96 hides its lower part, so it seems to
    // be slipping in.
    Emblems::Coin(canvas, {150, 82}, 36, 5);
    const Shape wallet = Shape::RoundedRect({48, 96}, {208, 208}, 20);
    Motif(canvas, wallet, Palette::kWoodLight, Palette::kWoodDark);
    const Shape clasp = Shape::RoundedRect({150, 130}, {216, 174}, 14);
    Motif(canvas, clasp, Palette::kWood, Palette::kWoodDark);
    canvas.Fill(Shape::Circle({176, 152}, 9), Palette::kGoldLight);
}

void DrawMine(Canvas& canvas) {
    Tile(canvas, Palette::kBlueLight, Palette::kBlueDark);
    PersonFigure(canvas, {128, 96}, 1.5f, Palette::kGoldLight, Palette::kOrange);
}

}  // namespace

std::vector<SpriteSpec> FeatureIconSprites() {
    return {
        {"feature-luck", kFeatureIconSize, kFeatureIconSize, DrawLuck},
        {"feature-shop", kFeatureIconSize, kFeatureIconSize, DrawShop},
        {"feature-invite", kFeatureIconSize, kFeatureIconSize, DrawInvite},
        {"feature-mining", kFeatureIconSize, kFeatureIconSize, DrawMining},
        {"feature-task", kFeatureIconSize, kFeatureIconSize, DrawTask},
        {"feature-mission", kFeatureIconSize, kFeatureIconSize, DrawMission},
        {"feature-wallet", kFeatureIconSize, kFeatureIconSize, DrawWallet},
        {"feature-mine", kFeatureIconSize, kFeatureIconSize, DrawMine},
    };
}

}  // namespace Torvane::ArtGen
