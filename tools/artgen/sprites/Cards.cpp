/*
 * Paints three card frames and an empty slot on one canvas size. The frames all go through
 * DrawCardFrame, which takes its colours from a Quality and lays down card, window, plate and
 * corner gems in that order. The shared shapes at the top of the namespace fix the layout, and the
 * empty slot reuses the card's outline so it matches the frames in size and place.
 */
#include "tools/artgen/draw/ArcadeStyle.h"
#include "tools/artgen/draw/Emblems.h"
#include "tools/artgen/draw/Glyphs.h"
#include "tools/artgen/draw/Palette.h"
#include "tools/artgen/sprites/SpriteGroups.h"

namespace Torvane::ArtGen {
namespace {

constexpr int kCardWidth = 384;
constexpr int kCardHeight = 512;

// A miner card: a border in the quality's colour, a window for the card picture and a plate
// under it for the level, harvest and durability.
struct Quality {
    Color light;
    Color dark;
    Color window;
    Color gem;
    Color gemDark;
    // Defaults to off; among the frames here only DrawEpic turns it on.
    bool crest = false;
};

// The window and plate share the sides x = 34 and 350, with 16 units between them. Their dark
// borders of 5 and 4 use up part of that, leaving a 7-unit strip of card.
const Shape kCard = Shape::RoundedRect({10, 10}, {374, 494}, 36);
const Shape kWindow = Shape::RoundedRect({34, 40}, {350, 356}, 22);
const Shape kPlate = Shape::RoundedRect({34, 372}, {350, 470}, 20);

void DrawCardFrame(Canvas& canvas, const Quality& quality) {
    // The styling is scaled for 300, not for the card's own width or height, so changing those
    // constants leaves it as it is.
    const Look look = Look::ForSize(300);
    ArcadeStyle::Shadow(canvas, kCard, look);
    ArcadeStyle::Body(canvas, kCard, Paint::Vertical(10, 494, quality.light, quality.dark), look);
    ArcadeStyle::Gloss(canvas, kCard, 0.25f);
    canvas.Fill(kCard.Grown(-12).Outline(3), Palette::kWhite, 0.35f);
    canvas.Fill(kWindow.Grown(5), Palette::kInk);
    canvas.Fill(kWindow, Paint::Radial({192, 170}, 230, {{0, Lighter(quality.window, 0.25f)}, {1, quality.window}}));
    // Only the top 12 units of the window remain after the subtraction, giving a shadow that makes
    // it look recessed.
    canvas.Fill(kWindow - kWindow.Translated({0, 12}), Palette::kInk, 0.35f);
    canvas.Fill(kPlate.Grown(4), Palette::kInk);
    // The plate's colours are darkened from the window colour, so changing that one field alters
    // both.
    canvas.Fill(kPlate, Paint::Vertical(372, 470, Darker(quality.window, 0.2f), Darker(quality.window, 0.45f)));
    // The upper two points are the window's top corners and the lower two the plate's bottom
    // corners. The gems come after both panels so that they overlap their edges.
    for (const Vector2 corner : {Vector2{34, 40}, Vector2{350, 40}, Vector2{34, 470}, Vector2{350, 470}}) {
        const Shape gem = Shape::RegularPolygon(corner, 15, 4, 45);
        canvas.Fill(gem.Grown(4), Palette::kInk);
        canvas.Fill(gem, Paint::Vertical(corner.y - 15, corner.y + 15, quality.gem, quality.gemDark));
        canvas.Fill(Shape::Circle(corner - Vector2{4, 5}, 4), Palette::kWhite, 0.85f);
    }
    if (quality.crest) {
        Emblems::GoldStar(canvas, {192, 30}, 30, 5);
    }
}

void DrawRough(Canvas& canvas) {
    DrawCardFrame(canvas, {Palette::kWoodLight, Palette::kWoodDark, Hex(0x5a4636), Palette::kSteelLight,
                           Palette::kSteelDark, false});
}

void DrawRare(Canvas& canvas) {
    DrawCardFrame(canvas,
                  {Palette::kCyan, Palette::kBlueDark, Hex(0x1f3a8a), Palette::kCyanLight, Palette::kCyanDark, false});
}

void DrawEpic(Canvas& canvas) {
    DrawCardFrame(canvas, {Palette::kPinkLight, Palette::kPurpleDark, Hex(0x3d1a78), Palette::kGoldLight,
                           Palette::kGoldDark, true});
}

// An empty slot: a dim card with a plus that invites a card into it.
void DrawEmpty(Canvas& canvas) {
    // Partly transparent, unlike the frames' solid body, so what lies behind the slot stays
    // visible.
    canvas.Fill(kCard, Palette::kInk, 0.45f);
    canvas.Fill(kCard.Grown(-4).Outline(8), Palette::kGreyLight, 0.7f);
    const Shape ring = Shape::Circle({192, 240}, 70);
    canvas.Fill(ring, Palette::kWhite, 0.12f);
    canvas.Fill(ring.Outline(8), Palette::kGreyLight, 0.8f);
    canvas.Fill(Glyphs::Text("+", {192, 240}, 150, 0.14f), Palette::kGreyLight, 0.9f);
}

}  // namespace

std::vector<SpriteSpec> CardSprites() {
    return {
        {"card-frame-1", kCardWidth, kCardHeight, DrawRough},
        {"card-frame-2", kCardWidth, kCardHeight, DrawRare},
        {"card-frame-3", kCardWidth, kCardHeight, DrawEpic},
        {"card-empty", kCardWidth, kCardHeight, DrawEmpty},
    };
}

}  // namespace Torvane::ArtGen
